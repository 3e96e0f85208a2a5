#pragma once

#include <string>

namespace eng {

// A reference to a template from a component field, checked at load.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
};

} // namespace eng
