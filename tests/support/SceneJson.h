/*
 * Builds scene JSON for the tests: component() results go into object(), and objects into scene().
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

// Small builders for fixture scenes written in code.
inline nlohmann::json component(const std::string& type, nlohmann::json fields = nlohmann::json::object())
{
    fields["type"] = type;
    return fields;
}

inline nlohmann::json object(const std::string& name, nlohmann::json position, nlohmann::json components,
                             nlohmann::json extra = nlohmann::json::object())
{
    // Written over extra, so these three arguments win over keys of the same name in it.
    extra["name"] = name;
    extra["position"] = std::move(position);
    extra["components"] = std::move(components);
    return extra;
}

inline nlohmann::json scene(nlohmann::json objects) { return {{"objects", std::move(objects)}}; }

} // namespace testing_support
