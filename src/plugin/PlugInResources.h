#pragma once
// The plug-in's resources: the menu and status texts, the tool-bar picture
// and the version block, handed to the host through VelquinPlugInResource.

#include "plugin/PlugInInterface.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace velquin {

inline constexpr UINT kMenuTextId = 1;
inline constexpr UINT kStatusMessageId = 2;
inline constexpr UINT kBitmapId = 101;
inline constexpr UINT kPropertiesDialogId = 102;

inline constexpr std::string_view kPlugInName = "Execute TARDO";
inline constexpr std::string_view kPlugInVersion = "Version 1.00";
inline constexpr const char* kMessageCaption = "EmEditor";

// String resource id, or an empty view when there is none.
std::string_view stringResource(UINT id);

// Bitmap resource id as a BMP file image, or an empty span.
std::span<const std::uint8_t> bitmapResource(UINT id);

// The version block, one "Name=value" line each.
std::string_view versionResource();

} // namespace velquin
