#pragma once
// The web addresses and the maker line shown in the about box.

namespace velquin::links {

// Project page of this program (the maker's page in the about box).
inline constexpr char kHomePage[] = "https://github.com/quorvendal/velquin";
// Home page of the host editor's maker.
inline constexpr char kEmSoftPage[] = "https://www.emeditor.com/";
// The line naming the maker.
inline constexpr char kMakerLine[] = "Copyright (C) Quorvendal";

} // namespace velquin::links
