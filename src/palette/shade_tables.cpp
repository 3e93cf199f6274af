#include "palette/shade_tables.h"

namespace {
int Wrap(int value, int n) {
    return ((value % n) + n) % n;
}
} // namespace

void Compute_shade_tables(const std::array<word, 512> &list, int step, int mode, byte *left, byte *right) {
    for (int c = 0; c < 256; ++c)
        left[c] = right[c] = static_cast<byte>(c);
    // Any entry above 255 (blank or disabled) ends a series; later series win for shared colours.
    for (int j = 0; j < 512;) {
        if (list[j] > 255) {
            ++j;
            continue;
        }
        int k = j;
        while (k + 1 < 512 && list[k + 1] <= 255)
            ++k;
        const int n = k - j + 1;
        auto at = [&](int i) { return static_cast<byte>(list[i]); };
        for (int i = j; i <= k; ++i) {
            byte c = at(i);
            switch (mode) {
            case 1: // loop
                left[c] = at(j + Wrap(i - j + step, n));
                right[c] = at(j + Wrap(i - j - step, n));
                break;
            case 2: // no saturation: past the end the colour stays
                if (i + step <= k) left[c] = at(i + step);
                if (i - step >= j) right[c] = at(i - step);
                break;
            default:
                left[c] = at(i + step < k ? i + step : k);
                right[c] = at(i - step > j ? i - step : j);
                break;
            }
        }
        j = k + 1;
    }
}
