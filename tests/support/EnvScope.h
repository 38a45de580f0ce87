#pragma once
// One environment variable set (or, given nothing, unset) for the life of a
// scope, and put back as it was afterwards.

#include <cstdlib>
#include <optional>
#include <string>

namespace velquin::test {

class EnvScope {
public:
    EnvScope(const char* name, std::optional<std::string> value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    EnvScope(const char* name, const char* value)
        : EnvScope(name, value ? std::optional<std::string>(value) : std::nullopt)
    {
    }
    EnvScope(const char* name, std::nullopt_t)
        : EnvScope(name, std::optional<std::string>())
    {
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;
    ~EnvScope()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace velquin::test
