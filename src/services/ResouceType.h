#pragma once
#include <cstdint>
#include <string_view>

// Kinds of loadable resources; the name of each kind is also its folder in resource paths.
enum class ResouceType : int32_t {
    UI,
    Icon,
    TemplateItem,
    Atlas,
    Car,
    Customer,
    IdlePos,
    Park,
    Count,
};

// "UI", "Icon", ... for the kinds below Count.
std::string_view ResouceTypeName(ResouceType type);
