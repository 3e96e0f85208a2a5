#include "platform/engine/storage/SettingsFile.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include <fmt/format.h>

#include "platform/engine/storage/JsonFile.h"
#include "platform/engine/storage/WholeFile.h"
#include "platform/engine/storage/detail/JsonQuotes.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// Counts the keys of the top-level object; the parser itself keeps only the
// last of several with one name.
class TopLevelKeys : public nlohmann::json_sax<Json> {
public:
    std::map<std::string, int> counts;

    bool key(string_t& name) override
    {
        if (depth_ == 1) {
            ++counts[name];
        }
        return true;
    }
    bool start_object(std::size_t) override { return ++depth_ > 0; }
    bool end_object() override { return --depth_ >= 0; }
    bool start_array(std::size_t) override { return ++depth_ > 0; }
    bool end_array() override { return --depth_ >= 0; }
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    int depth_ = 0;
};

// A stored value is a whole number that fits 32 bits, whatever JSON type
// the number was read as: read as 64 bits, 2^63 and more would wrap round.
std::optional<std::int32_t> storedValue(const Json& v)
{
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(kMax) ? std::optional(static_cast<std::int32_t>(u)) : std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        return i >= kMin && i <= kMax ? std::optional(static_cast<std::int32_t>(i)) : std::nullopt;
    }
    return std::nullopt;
}

// JSON has no number beyond a double, and the parser refuses a whole file
// for one: such a number is read as the text it was written as, so that its
// entry alone goes aside, as any other that is not a 32-bit whole number.
std::string quoteOverflowingNumbers(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    JsonQuotes quotes;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (quotes.quoted(c) || !(c == '-' || (c >= '0' && c <= '9'))) {
            out += c;
            ++i;
            continue;
        }
        const std::size_t end = text.find_first_not_of("+-0123456789.eE", i);
        const std::string token(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
        char* stop = nullptr;
        const double value = std::strtod(token.c_str(), &stop);
        const bool whole = stop == token.c_str() + token.size();
        out += whole && std::isinf(value) ? '"' + token + '"' : token;
        i += token.size();
    }
    return out;
}

SettingsContents damaged(std::string problem)
{
    SettingsContents contents;
    contents.state = SettingsContents::State::Damaged;
    contents.problem = std::move(problem);
    return contents;
}

// The file's bytes, if it is a regular file under the size limit.
std::optional<std::string> readBytes(const std::filesystem::path& file, SettingsContents& contents)
{
    WholeFileRead read = WholeFile::read(file, SettingsFile::kMaxBytes);
    if (!read.problem.empty()) {
        contents = damaged(std::move(read.problem));
    }
    return std::move(read.bytes);
}

} // namespace

SettingsContents SettingsFile::read(const std::filesystem::path& file)
{
    SettingsContents contents;
    const std::optional<std::string> text = readBytes(file, contents);
    if (!text) {
        return contents;
    }
    if (jsonNestsDeeperThan(*text, kMaxNesting)) {
        return damaged(fmt::format("it nests deeper than {} levels", kMaxNesting));
    }
    const std::string readable = quoteOverflowingNumbers(*text);
    Json document = Json::parse(readable, nullptr, false);
    if (document.is_discarded()) {
        return damaged("it is not JSON");
    }
    if (!document.is_object()) {
        return damaged("it is not a JSON object");
    }
    contents.state = SettingsContents::State::Read;
    for (auto& [key, value] : document.items()) {
        if (const auto stored = storedValue(value)) {
            contents.values.emplace(key, *stored);
        } else {
            contents.bad.push_back({key, std::move(value)});
        }
    }
    TopLevelKeys keys;
    Json::sax_parse(readable, &keys);
    for (const auto& [key, count] : keys.counts) {
        if (count > 1) {
            contents.repeated.push_back(key);
        }
    }
    return contents;
}

std::filesystem::path SettingsFile::temporaryFor(const std::filesystem::path& file)
{
    return WholeFile::temporaryFor(file);
}

std::optional<std::string> SettingsFile::write(const std::filesystem::path& file, const std::string& data)
{
    return WholeFile::replace(file, data, WholeFile::Durability::Durable);
}

} // namespace eng
