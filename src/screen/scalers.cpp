#include "screen/scalers.h"

#include <array>
#include <cstring>
#include <numeric>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "screen/scaler_template.h"
#include "shell/lanes.h"

// Drawing before the first mode switch must not call through empty pointers.
Scaler_services Scaler_hooks;

constexpr Scaler_set Start_set = Make_scaler_set<1, 1>();

Func_put_pixel Put_screen_pixel = Start_set.Put_screen_pixel;
Func_get_pixel Get_screen_pixel = Start_set.Get_screen_pixel;
Func_show_picture Show_picture = Start_set.Show_picture;
Func_fill_rect Fill_screen_rect = Start_set.Fill_screen_rect;
Func_preview_pixel Preview_pixel_normal = Start_set.Preview_pixel_normal;
Func_preview_pixel Preview_pixel_magnified = Start_set.Preview_pixel_magnified;
Func_xor_line Xor_hline = Start_set.Xor_hline;
Func_xor_line Xor_vline = Start_set.Xor_vline;
Func_show_brush_colour Show_brush_colour = Start_set.Show_brush_colour;
Func_show_brush_mono Show_brush_mono = Start_set.Show_brush_mono;
Func_show_brush_colour Erase_brush = Start_set.Erase_brush;
Func_remap_rect Remap_screen_rect = Start_set.Remap_screen_rect;
Func_draw_row Draw_screen_row = Start_set.Draw_screen_row;
Func_draw_row Draw_screen_row_scaled = Start_set.Draw_screen_row_scaled;
Func_read_row Read_screen_row = Start_set.Read_screen_row;
Func_show_picture_zoomed Show_picture_zoomed = Start_set.Show_picture_zoomed;
Func_show_brush_colour_zoomed Show_brush_colour_zoomed = Start_set.Show_brush_colour_zoomed;
Func_show_brush_mono_zoomed Show_brush_mono_zoomed = Start_set.Show_brush_mono_zoomed;
Func_show_brush_colour_zoomed Erase_brush_zoomed = Start_set.Erase_brush_zoomed;
Func_show_brush_buffer Show_brush_buffer = Start_set.Show_brush_buffer;

void Install_scalers(int ratio) {
    static const std::array<const Scaler_set *, 8> sets{
        &Scaler_set_simple, &Scaler_set_wide,  &Scaler_set_tall,  &Scaler_set_double,
        &Scaler_set_triple, &Scaler_set_wide2, &Scaler_set_tall2, &Scaler_set_quadruple};
    const Scaler_set &s = *sets[(ratio >= 0 && ratio < 8) ? ratio : 0];
    Put_screen_pixel = s.Put_screen_pixel;
    Get_screen_pixel = s.Get_screen_pixel;
    Show_picture = s.Show_picture;
    Fill_screen_rect = s.Fill_screen_rect;
    Preview_pixel_normal = s.Preview_pixel_normal;
    Preview_pixel_magnified = s.Preview_pixel_magnified;
    Xor_hline = s.Xor_hline;
    Xor_vline = s.Xor_vline;
    Show_brush_colour = s.Show_brush_colour;
    Show_brush_mono = s.Show_brush_mono;
    Erase_brush = s.Erase_brush;
    Remap_screen_rect = s.Remap_screen_rect;
    Draw_screen_row = s.Draw_screen_row;
    Draw_screen_row_scaled = s.Draw_screen_row_scaled;
    Read_screen_row = s.Read_screen_row;
    Show_picture_zoomed = s.Show_picture_zoomed;
    Show_brush_colour_zoomed = s.Show_brush_colour_zoomed;
    Show_brush_mono_zoomed = s.Show_brush_mono_zoomed;
    Erase_brush_zoomed = s.Erase_brush_zoomed;
    Show_brush_buffer = s.Show_brush_buffer;
}

namespace {

// Each factor below sixteen repeats its output every `chunks` sixteen-byte stores, which take `step`
// source bytes between them: store k of a period is one byte shuffle of the sixteen source bytes from
// offset start[k].
struct Zoom_pattern {
    int chunks = 0, step = 0;
    std::array<int, LANES> start{};
    std::array<std::array<byte, LANES>, LANES> shuffle{};
};

constexpr Zoom_pattern Make_zoom_pattern(int factor) {
    Zoom_pattern p;
    int common = std::gcd(factor, LANES);
    p.chunks = factor / common;
    p.step = LANES / common;
    for (int k = 0; k < p.chunks; ++k) {
        p.start[k] = LANES * k / factor;
        for (int b = 0; b < LANES; ++b)
            p.shuffle[k][b] = static_cast<byte>((LANES * k + b) / factor - p.start[k]);
    }
    return p;
}

constexpr auto Zoom_patterns = [] {
    std::array<Zoom_pattern, LANES> patterns{};
    for (int f = 2; f < LANES; ++f)
        patterns[f] = Make_zoom_pattern(f);
    return patterns;
}();

#if defined(__x86_64__) || defined(__i386__)
// Whole periods of one factor while their loads stay inside the source row; returns the source pixels
// done. The factor is a constant so the period's stores unroll with their shuffles held in registers.
template <int F>
__attribute__((target("ssse3"))) int Zoom_periods(const byte *source, byte *destination, int width) {
    constexpr Zoom_pattern p = Zoom_patterns[F];
    __m128i shuffles[p.chunks];
    for (int k = 0; k < p.chunks; ++k)
        shuffles[k] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p.shuffle[k].data()));
    int done = 0;
    for (; done + p.start[p.chunks - 1] + LANES <= width; done += p.step, destination += LANES * p.chunks)
        for (int k = 0; k < p.chunks; ++k) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + done + p.start[k]));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(destination + LANES * k),
                             _mm_shuffle_epi8(v, shuffles[k]));
        }
    return done;
}

using Zoom_kernel = int (*)(const byte *, byte *, int);
constexpr auto Zoom_kernels = []<int... F>(std::integer_sequence<int, F...>) {
    return std::array<Zoom_kernel, LANES>{nullptr, nullptr, &Zoom_periods<F + 2>...};
}
(std::make_integer_sequence<int, LANES - 2>{});

int Zoom_by_shuffles(const byte *source, byte *destination, int factor, int width) {
    return Zoom_kernels[factor](source, destination, width);
}
#else
int Zoom_by_shuffles(const byte *, byte *, int, int) {
    return 0;
}
#endif

bool Processor_shuffles_bytes() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init(); // this runs among the static constructors, maybe before the library's own
    return __builtin_cpu_supports("ssse3");
#else
    return false;
#endif
}

} // namespace

bool Zoom_by_byte_shuffles = Processor_shuffles_bytes();

// Factors below sixteen go by byte shuffles where the processor has them; then one sixteen-byte store
// per source pixel while the row has room for it, each overwriting the spare bytes of the one before;
// wider factors take whole stores, the last one ending on the pixel's end.
void Zoom_a_line(const byte *source, byte *destination, word factor, word width) {
    if (factor <= 1) {
        std::memcpy(destination, source, std::size_t(width) * factor);
        return;
    }
    int i = 0;
    if (factor < LANES) {
        if (Zoom_by_byte_shuffles) {
            i = Zoom_by_shuffles(source, destination, factor, width);
            destination += i * factor;
        }
        for (; i < width && i * factor + LANES <= factor * width; ++i, destination += factor)
            Store_lanes(destination, Lanes_of(source[i]));
    } else {
        for (; i < width; ++i, destination += factor) {
            Lanes v = Lanes_of(source[i]);
            for (int k = 0; k + LANES < factor; k += LANES)
                Store_lanes(destination + k, v);
            Store_lanes(destination + factor - LANES, v);
        }
    }
    for (; i < width; ++i, destination += factor)
        std::memset(destination, source[i], factor);
}
