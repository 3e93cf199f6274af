// Files that declare a picture far larger than the memory limit: refused at once, whatever reads them.
#include <gtest/gtest.h>

#include "files/convert_fixture.h"

namespace {

using namespace convert_test;

// Each bomb is a few hundred bytes that declares 32767 x 32767 pixels.
struct Bomb {
    const char *name;
    const char *python; // writes the file to `name`
};

// Sixteen 1 x 1 frames on a 32767 x 32767 screen: sixteen full-size layers.
const char *const Gif_bomb =
    "import struct\n"
    "d = b'GIF89a' + struct.pack('<HHBBB', 32767, 32767, 0x80, 0, 0) + bytes(6)\n"
    "for i in range(16): d += b',' + struct.pack('<HHHHB', 0, 0, 1, 1, 0) + bytes([2, 2, 0x44, 1, 0])\n"
    "open('bomb.gif', 'wb').write(d + b';')\n";

const char *const Png_bomb =
    "import struct, zlib\n"
    "def chunk(t, b): return struct.pack('>I', len(b)) + t + b + struct.pack('>I', zlib.crc32(t + b))\n"
    "d = b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 32767, 32767, 8, 3, 0, 0, 0))\n"
    "d += chunk(b'PLTE', bytes(6)) + chunk(b'IDAT', zlib.compress(bytes(64))) + chunk(b'IEND', b'')\n"
    "open('bomb.png', 'wb').write(d)\n";

const char *const Pcx_bomb =
    "import struct\n"
    "h = struct.pack('<BBBBHHHHHH', 10, 5, 1, 8, 0, 0, 32766, 32766, 72, 72) + bytes(49)\n"
    "h += struct.pack('<BHH', 1, 32768, 1) + bytes(58)\n"
    "open('bomb.pcx', 'wb').write(h + bytes([0xC1, 0]) * 64)\n";

const char *const Bmp_bomb =
    "import struct\n"
    "info = struct.pack('<IiiHHIIiiII', 40, 32767, 32767, 1, 8, 0, 0, 2835, 2835, 2, 0)\n"
    "d = b'BM' + struct.pack('<IHHI', 14 + 40 + 8 + 64, 0, 0, 14 + 40 + 8) + info + bytes(8 + 64)\n"
    "open('bomb.bmp', 'wb').write(d)\n";

// Kinds the image library reads: it makes the whole surface before it reads a pixel.
const char *const Jpeg_bomb =
    "import io, struct\n"
    "from PIL import Image\n"
    "b = io.BytesIO(); Image.new('RGB', (8, 8)).save(b, 'JPEG'); d = bytearray(b.getvalue())\n"
    "at = d.index(b'\\xff\\xc0'); d[at + 5:at + 9] = struct.pack('>HH', 32767, 32767)\n"
    "open('bomb.jpg', 'wb').write(d)\n";

const char *const Ppm_bomb = "open('bomb.ppm', 'wb').write(b'P6\\n32767 32767\\n255\\n' + bytes(64))\n";

const char *const Tga_bomb = "import struct\n"
                             "h = struct.pack('<BBBHHBHHHHBB', 0, 0, 2, 0, 0, 0, 0, 0, 32767, 32767, 24, 0)\n"
                             "open('bomb.tga', 'wb').write(h + bytes(64))\n";

const Bomb Bombs[] = {{"bomb.gif", Gif_bomb}, {"bomb.png", Png_bomb},  {"bomb.pcx", Pcx_bomb},
                      {"bomb.bmp", Bmp_bomb}, {"bomb.jpg", Jpeg_bomb}, {"bomb.ppm", Ppm_bomb},
                      {"bomb.tga", Tga_bomb}};

constexpr long MAX_RESIDENT_KB = 200 * 1024;

class Memory_guard : public ::testing::Test {
  protected:
    Converter_fixture f;
    // One layer of 32767 x 32767 takes 3 GB with its copies, which a large machine may give: the limit
    // is set below that so every bomb is refused wherever the test runs.
    void Limit_to_a_gigabyte() { ASSERT_TRUE(f.tree.Write_settings({"Max_picture_memory = 1024"})); }
    void Make(const Bomb &bomb) {
        std::string out;
        ASSERT_EQ(f.Shell(std::string("/usr/bin/python3 -c \"") + bomb.python + "\"", &out), 0) << out;
    }
};

TEST_F(Memory_guard, TheConverterRefusesBombsWithTheSizeAndTheLimit) {
    Limit_to_a_gigabyte();
    for (const Bomb &bomb : Bombs) {
        SCOPED_TRACE(bomb.name);
        Make(bomb);
        const harness::Run_result run = f.Convert({bomb.name, "out.gif"});
        EXPECT_EQ(run.status, 1) << run.error;
        EXPECT_NE(run.error.find("This picture needs"), std::string::npos) << run.error;
        EXPECT_NE(run.error.find("the limit is"), std::string::npos) << run.error;
        EXPECT_LT(run.peak_resident_kb, MAX_RESIDENT_KB);
        EXPECT_FALSE(fs::exists(f.At("out.gif")));
    }
}

TEST_F(Memory_guard, TheGifBombCountsEveryLayerItWouldMake) {
    // With the default limit: no machine gives one picture 33 GB.
    Make(Bombs[0]);
    const harness::Run_result run = f.Convert({"bomb.gif", "out.gif"});
    // Sixteen layers, their undo copies and the composite of 32767 x 32767.
    EXPECT_NE(run.error.find("needs 33790 MB"), std::string::npos) << run.error;
}

TEST_F(Memory_guard, TheSettingLowersTheLimit) {
    ASSERT_TRUE(f.tree.Write_settings({"Max_picture_memory = 1"}));
    std::string out;
    // 1000 x 400 pixels with their copies take more than a megabyte; 100 x 40 do not.
    ASSERT_EQ(
        f.Shell("ppmmake red 1000 400 | ppmtogif > big.gif && ppmmake red 100 40 | ppmtogif > small.gif",
                &out),
        0)
        << out;
    const harness::Run_result big = f.Convert({"big.gif", "out.gif"});
    EXPECT_EQ(big.status, 1);
    EXPECT_NE(big.error.find("needs 1172 KB of memory; the limit is 1024 KB."), std::string::npos)
        << big.error;
    EXPECT_EQ(f.Convert({"small.gif", "out.gif"}).status, 0);
}

TEST_F(Memory_guard, TheEditorRefusesBombsAndKeepsRunning) {
    Limit_to_a_gigabyte();
    for (const Bomb &bomb : Bombs) {
        SCOPED_TRACE(bomb.name);
        Make(bomb);
        const harness::Run_result run = harness::Run_editor(f.tree.binary, {f.At(bomb.name).string()});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_LT(run.peak_resident_kb, MAX_RESIDENT_KB);
    }
}

} // namespace
