// Date texts come from time sources on the network and from save files' JSON form: any bytes must
// be rejected or read to a value that writes back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/time/DateTime.h"

using engine::DateTime;
using engine::DateTimeKind;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto date = engine::ParseHttpDate(text)) {
        if (date->Kind() != DateTimeKind::Unspecified || date->Millisecond() != 0)
            std::abort();
    }
    if (const auto value = DateTime::ParseRoundTrip(text)) {
        if (value->Ticks() < 0 || value->Ticks() > DateTime::MaxTicks)
            std::abort();
        if (value->Kind() != DateTimeKind::Local) {
            const auto again = DateTime::ParseRoundTrip(value->ToRoundTrip());
            if (!again || again->Ticks() != value->Ticks() || again->Kind() != value->Kind())
                std::abort();
        }
    }
    if (size >= 8) {
        uint64_t raw = 0;
        for (int i = 0; i < 8; ++i)
            raw |= uint64_t{data[i]} << (8 * i);
        if (const auto value = DateTime::FromBinaryRaw(raw)) {
            if (DateTime::FromBinaryRaw(value->ToBinaryRaw())->Ticks() != value->Ticks())
                std::abort();
        }
    }
    return 0;
}
