// The page record (one state of a picture) and the page history ring that links the states.
#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>

#include "picture/page_format.h"
#include "shell/types.h"

constexpr int MAX_LAYERS = 16;

struct Picture_page {
    int width = 0;
    int height = 0;
    T_Palette palette{};
    char comment[33]{};
    char directory[260]{};
    char file_name[260]{};
    byte format = DEFAULT_PAGE_FORMAT;
    Picture_page *older = nullptr;
    Picture_page *newer = nullptr;
    byte background_transparent = 0;
    byte transparent_color = 0;
    byte layer_count = 0;
    byte **layers = nullptr; // layer_count slots, bottom layer first
};

struct Page_history {
    dword count = 0;
    Picture_page *current = nullptr;
};

// Fixed-size text fields are only ever filled through this: cut to fit, always zero-terminated.
template <std::size_t N> void Copy_bounded(char (&to)[N], std::string_view from) {
    std::size_t n = from.size() < N - 1 ? from.size() : N - 1;
    std::memcpy(to, from.data(), n);
    std::memset(to + n, 0, N - n);
}
// Reads a fixed field that may lack its terminator.
template <std::size_t N> std::string_view Bounded_text(const char (&field)[N]) {
    return {field, strnlen(field, N)};
}

// A page with n empty layer slots (1 <= n <= MAX_LAYERS), or nullptr when refused or memory is short.
Picture_page *New_page(int n);
// Releases the layers and frees the record; nullptr is ignored.
void Free_page(Picture_page *page);
// Every field but the links and the layer slots (the slots were sized by New_page).
void Copy_page_header(Picture_page *to, const Picture_page *from);
// Drops one reference to slot i and empties it.
void Release_layer(Picture_page *page, int i);
// Releases every layer, empties the slots, sets the size to 0.
void Clear_page_layers(Picture_page *page);
// Pixels in one layer of the page.
inline std::size_t Page_area(const Picture_page *page) {
    return static_cast<std::size_t>(page->width) * static_cast<std::size_t>(page->height);
}
