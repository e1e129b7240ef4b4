#include "economy/PlayerDataJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

using engine::DateTime;
using engine::DateTimeKind;
using Json = nlohmann::ordered_json;

namespace {

// Indexed by the numeric value of DateTimeKind: RecordReader::Kind casts the matching index
// straight to the enum, so the order here must follow the enum's.
constexpr const char* kKindNames[] = {"Unspecified", "Utc", "Local"};

// ---- writing -------------------------------------------------------------------------------

std::string DateText(const DateTime& date) {
    // The seconds end at index 19, the point sits there, the seven digits fill 20 to 26 and the
    // zone starts at 27. For ".1200000Z" the cut moves back from 27 to 22, leaving ".12Z".
    std::string text = date.ToRoundTrip();  // yyyy-MM-ddTHH:mm:ss.fffffff then the zone
    size_t fractionEnd = 27;
    size_t cut = fractionEnd;
    while (cut > 20 && text[cut - 1] == '0')
        --cut;
    if (cut == 20)
        cut = 19;  // no fraction left: drop the point too
    return text.erase(cut, fractionEnd - cut);
}

// Reads DateText's form back. A Local time whose offset is the one this device writes for that
// wall-clock time is taken as it stands, so that a date written and read on one device is
// unchanged even where converting through UTC would leave the calendar (the earliest Local
// date east of Greenwich) or where the wall-clock time does not exist (a skipped hour). Any
// other offset is converted into the device's zone.
std::optional<DateTime> DateFromText(const std::string& text) {
    std::optional<DateTime> parsed = DateTime::ParseRoundTrip(text);
    // Starting at 19 skips the hyphens of the date itself. Text ending in "Z" or without a zone
    // has no sign there and keeps the plain parse.
    size_t zone = text.find_first_of("+-", 19);
    if (zone == std::string::npos)
        return parsed;
    std::optional<DateTime> wall = DateTime::ParseRoundTrip(text.substr(0, zone));
    if (!wall || wall->Kind() != DateTimeKind::Unspecified)
        return parsed;
    DateTime local = DateTime::SpecifyKind(*wall, DateTimeKind::Local);
    std::string written = local.ToRoundTrip();
    // A Local time's round-trip text ends in a six-character offset such as "+02:00", which must
    // equal everything from the sign onward in the input.
    if (written.compare(written.size() - 6, 6, text, zone, std::string::npos) == 0)
        return local;
    return parsed;
}

Json ToJson(int32_t v) {
    return v;
}
Json ToJson(int64_t v) {
    return v;
}
Json ToJson(bool v) {
    return v;
}
Json ToJson(const DateTime& v) {
    return DateText(v);
}

// JSON has no literal for NaN or the infinities, and the library would dump them as null, so they
// go out as strings that the double reader recognises.
Json ToJson(double v) {
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

// Writes the record's text as nlohmann's dump writes its document, without building the document:
// a large record's document takes many times the record. Scalars go through their own small
// documents, so numbers and strings are written exactly as dump writes them.
class TextWriter {
public:
    explicit TextWriter(int indent) : indent_(indent) {}

    std::string Write(const PlayerData& data) {
        Value(data, 0);
        return std::move(out_);
    }

private:
    template <class T>
    void Value(const T& scalar, int) {
        out_ += ToJson(scalar).dump();
    }

    template <class R>
    requires requires(R& r) {
        VisitFields(r, [](const char*, const auto&) {});
    }
    void Value(const R& record, int depth) {
        Container('{', '}', depth, [&](auto item) {
            VisitFields(record, [&](const char* name, const auto& field) {
                item([&] {
                    Key(name);
                    Value(field, depth + 1);
                });
            });
        });
    }

    template <class V>
    void Value(const OrderedMap<int32_t, V>& map, int depth) {
        Container('{', '}', depth, [&](auto item) {
            for (const auto& entry : map) {  // clang 14 cannot capture a structured binding
                item([&] {
                    Key(std::to_string(entry.first));
                    Value(entry.second, depth + 1);
                });
            }
        });
    }

    void Value(const OrderedSet<int32_t>& set, int depth) {
        Container('[', ']', depth, [&](auto item) {
            for (int32_t element : set)
                item([&] { Value(element, depth + 1); });
        });
    }

    // An object or array at `depth`: `items(item)` calls item(write) for each member or element.
    template <class Items>
    void Container(char open, char close, int depth, Items items) {
        out_ += open;
        bool empty = true;
        items([&](auto write) {
            if (!empty)
                out_ += ',';
            empty = false;
            NewLine(depth + 1);
            write();
        });
        if (!empty)
            NewLine(depth);
        out_ += close;
    }

    void NewLine(int depth) {
        if (indent_ < 0)
            return;
        out_ += '\n';
        out_.append(static_cast<size_t>(depth * indent_), ' ');
    }

    void Key(const std::string& key) {
        out_ += Json(key).dump();
        out_ += indent_ < 0 ? ":" : ": ";
    }

    int indent_;
    std::string out_;
};

// ---- reading -------------------------------------------------------------------------------

struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RecordReader {
public:
    void Read(const Json& json, PlayerData& data) { Fill(json, data); }

private:
    // Prefixes the message with the dotted path of the field being read, or with nothing while
    // still at the root. Map keys are not part of the path.
    [[noreturn]] void Fail(const std::string& what) const {
        throw JsonError((path_.empty() ? std::string() : path_ + ": ") + what);
    }

    template <class R>
    void Fill(const Json& json, R& record) {
        if (!json.is_object())
            Fail("expected an object");
        // Each field's path is built from the saved outer path, because nested Fill calls change
        // path_. A throw skips the restore, which does no harm as the reader is dropped with it.
        std::string outer = path_;
        VisitFields(record, [&](const char* name, auto& field) {
            auto it = json.find(name);
            if (it == json.end())
                return;
            path_ = outer.empty() ? name : outer + "." + name;
            Read(*it, field);
        });
        path_ = outer;
    }

    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // form has its own test. The unsigned branch checks only max, so callers must pass a min of
    // zero or less and a max that is not negative. For an int32 field 3000000000 fails both tests,
    // and 1.0 fails as it is a float.
    int64_t Integer(const Json& j, int64_t min, int64_t max) const {
        if (j.is_number_unsigned() && j.get<uint64_t>() <= static_cast<uint64_t>(max))
            return j.get<int64_t>();
        if (j.is_number_integer() && !j.is_number_unsigned()) {
            int64_t v = j.get<int64_t>();
            if (v >= min && v <= max)
                return v;
        }
        Fail("expected an integer in [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    }

    void Read(const Json& j, int32_t& field) const {
        field = static_cast<int32_t>(Integer(j, INT32_MIN, INT32_MAX));
    }
    void Read(const Json& j, int64_t& field) const { field = Integer(j, INT64_MIN, INT64_MAX); }
    void Read(const Json& j, bool& field) const {
        if (!j.is_boolean())
            Fail("expected true or false");
        field = j.get<bool>();
    }

    void Read(const Json& j, double& field) const {
        if (j.is_number()) {
            field = j.get<double>();
        } else if (j == "NaN") {
            field = std::numeric_limits<double>::quiet_NaN();
        } else if (j == "Infinity") {
            field = std::numeric_limits<double>::infinity();
        } else if (j == "-Infinity") {
            field = -std::numeric_limits<double>::infinity();
        } else {
            Fail("expected a number");
        }
    }

    void Read(const Json& j, DateTime& field) const {
        std::optional<DateTime> date;
        if (j.is_string()) {
            // Both members are known to be present before they are indexed, since operator[] on a
            // const JSON object requires the key to exist.
            date = DateFromText(j.get<std::string>());
        } else if (j.is_object() && j.contains("ticks") && j.contains("kind")) {
            date = DateTime::FromTicks(Integer(j["ticks"], 0, DateTime::MaxTicks), Kind(j["kind"]));
        }
        if (!date)
            Fail("expected an ISO 8601 date-time");
        field = *date;
    }

    DateTimeKind Kind(const Json& j) const {
        for (int i = 0; i < 3; ++i) {
            if (j == kKindNames[i])
                return static_cast<DateTimeKind>(i);
        }
        Fail("unknown date kind");
    }

    // Starts from a fresh park, so members absent from the JSON get level 1 and the other
    // defaults, whatever the field held before.
    void Read(const Json& j, ParkData& field) {
        field = ParkData();
        Fill(j, field);
    }
    void Read(const Json& j, CarData& field) {
        field = CarData();
        Fill(j, field);
    }

    // The whole text must be one int32: "12a" stops short of the end, "2147483648" overflows and
    // an empty string has no digits, so all three fail. A minus sign is accepted, a plus sign or
    // leading space is not.
    int32_t Key(const std::string& text) const {
        int32_t key = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
        if (ec != std::errc() || end != text.data() + text.size())
            Fail("map key \"" + text + "\" is not an integer");
        return key;
    }

    template <class V>
    void Read(const Json& j, OrderedMap<int32_t, V>& map) {
        map = {};
        if (j.is_null())
            return;
        if (!j.is_object())
            Fail("expected an object");
        for (const auto& [text, value] : j.items()) {
            V item{};
            Read(value, item);
            map.Set(Key(text), std::move(item));
        }
    }

    void Read(const Json& j, OrderedSet<int32_t>& set) {
        set = {};
        if (j.is_null())
            return;
        if (!j.is_array())
            Fail("expected an array");
        // Add ignores an element already present, so [3, 1, 3] gives 3, 1 without an error.
        for (const Json& element : j) {
            int32_t item;
            Read(element, item);
            set.Add(item);
        }
    }

    std::string path_;
};

// The record nests four levels deep (record, parks, park, decorations). Deeper text is refused
// while it is parsed, before any of it is built, so that nothing later walks an input-controlled
// depth.
constexpr int kMaxDepth = 16;

Json ParseWithinDepth(std::string_view text) {
    std::string member;  // the record's member being parsed
    auto check = [&member](int depth, Json::parse_event_t event, Json& parsed) {
        // The root opens at depth 0, so its own keys arrive at depth 1. The last one seen is kept
        // to name the culprit in the error.
        if (event == Json::parse_event_t::key && depth == 1)
            member = parsed.get<std::string>();
        bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        // With the root at depth 0, sixteen nested containers pass and the seventeenth is refused.
        if (opens && depth >= kMaxDepth) {
            throw JsonError((member.empty() ? std::string() : member + ": ") + "nested deeper than " +
                            std::to_string(kMaxDepth) + " levels");
        }
        return true;
    };
    return Json::parse(text, check);
}

}  // namespace

std::string PlayerDataJson::Write(const PlayerData& data, int indent) {
    return TextWriter(indent).Write(data);
}

bool PlayerDataJson::Read(std::string_view text, PlayerData& data, std::string& error) {
    // Filled separately and moved into the caller's record only after everything has been read, so
    // a failure halfway leaves `data` as it was.
    PlayerData record;
    try {
        RecordReader().Read(ParseWithinDepth(text), record);
    } catch (const JsonError& e) {
        error = e.what();
        return false;
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
    data = std::move(record);
    return true;
}
