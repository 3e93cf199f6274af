// Hold-and-modify pictures: the running colour of each pixel, and a palette fitted to the colours a
// picture really shows, through which each of those colours finds its nearest entry.
#pragma once
#include <cstddef>
#include <memory>

#include "shell/types.h"

// HAM6 carries 4 bits of data per pixel, HAM8 6.
struct Ham_decoder {
    int data_bits = 4;
    T_Components colour{};

    // Every row starts from the colour of palette entry 0.
    void Start_row(const T_Palette &base) { colour = base[0]; }
    // Applies one pixel's value and returns the colour it shows. A modification replaces the
    // component's high bits and keeps its low ones, as the AGA chip set shows both kinds.
    const T_Components &Next(byte value, const T_Palette &base) {
        const int data = value & ((1 << data_bits) - 1);
        const int shift = 8 - data_bits;
        auto modify = [&](byte old) {
            return static_cast<byte>((data << shift) | (old & ((1 << shift) - 1)));
        };
        switch (value >> data_bits) {
        case 0:
            colour = base[data];
            break;
        case 1:
            colour.B = modify(colour.B);
            break;
        case 2:
            colour.R = modify(colour.R);
            break;
        default:
            colour.G = modify(colour.G);
            break;
        }
        return colour;
    }
};

// Colours are counted and matched at the palette's 6-bit precision. The first pixels' cells are kept in a
// list, and a table of every cell is taken only when there are more of them: clearing and scanning the
// table would cost more than a small picture. Both forms give the same palette and the same matches.
class Ham_palette {
  public:
    // How many pixels the list keeps before the table is taken.
    static constexpr std::size_t LISTED_PIXELS = 1 << 14;
    explicit Ham_palette(std::size_t listed_pixels = LISTED_PIXELS) : listed_capacity_(listed_pixels) {}
    // False when memory is short.
    bool Allocate_tables();
    void Count(const T_Components &c) {
        if (counts_)
            ++counts_[cell_of(c)];
        else if (listed_count_ < listed_capacity_)
            listed_[listed_count_++] = cell_of(c);
        else
            count_in_table(c);
    }
    // Fills entries first_free ... 255 with the means of the counted colours, split by median cut; false
    // when memory ran short while counting or fitting (the palette is then left alone).
    bool Fit(T_Palette &palette, int first_free);
    // The entry nearest to c; each 6-bit cell is searched once.
    byte Match(const T_Palette &palette, const T_Components &c);

  private:
    static constexpr dword CELLS = 1 << 18;
    static dword cell_of(const T_Components &c) {
        return (dword{c.R} >> 2 << 12) | (dword{c.G} >> 2 << 6) | (dword{c.B} >> 2);
    }
    void count_in_table(const T_Components &c);
    std::unique_ptr<dword[]> counts_; // per cell, once the table is taken
    std::unique_ptr<word[]> matches_; // entry + 1, 0 while not searched: per cell, or per listed cell
    // One cell per counted pixel; after Fit, each distinct cell once, ascending.
    std::unique_ptr<dword[]> listed_;
    std::size_t listed_count_ = 0, listed_capacity_;
    bool short_of_memory_ = false;
};
