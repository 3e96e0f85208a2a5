#pragma once

namespace eng {

// Follows a JSON text one character at a time and tells which characters
// belong to a string, its quotes included, so a scan of the raw text (for
// brackets, for numbers) passes over whatever is quoted.
class JsonQuotes {
public:
    bool quoted(char c)
    {
        if (inString_) {
            if (escaped_) {
                escaped_ = false;
            } else if (c == '\\') {
                escaped_ = true;
            } else if (c == '"') {
                inString_ = false;
            }
            return true;
        }
        inString_ = c == '"';
        return inString_;
    }

private:
    bool inString_ = false;
    bool escaped_ = false;
};

} // namespace eng
