// The image of a first-start new project, written out byte by byte from the
// memory layout without the builder's helpers, with checksums computed bit
// by bit here.
#include "model/eeprom_builder.h"
#include "model/new_project_defaults.h"
#include "model/project_state.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>

using namespace ordel;

namespace {

// CRC-8 taken most significant bit first: the register starts at 0xFF, each byte is XORed in, then
// eight left shifts XOR in 0x07 whenever the top bit falls out. There is no final XOR.
uint8_t bitwiseCrc8(const uint8_t* p, std::size_t n)
{
    uint8_t crc = 0xFF;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x80) ? static_cast<uint8_t>((crc << 1) ^ 0x07) : static_cast<uint8_t>(crc << 1);
    }
    return crc;
}

// Standard reflected CRC-32. The register starts all ones, each byte is XORed into the low end,
// eight right shifts apply 0xEDB88320 when the low bit drops out, and the result is inverted.
uint32_t bitwiseCrc32(const uint8_t* p, std::size_t n)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int b = 0; b < 8; ++b)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// The 32768-byte image is filled region by region, and every byte not written keeps the zero of
// the value-initialised array. The regions are 96 IR blocks of 256 bytes, 48 command blocks of 32,
// the macros and KNX tables up to 0x6FFF, 96 model texts of 16 bytes, then 48 command text and 32
// macro text blocks of 32. The last of these ends exactly at 0x8000.
std::array<uint8_t, 32768> expectedNewProjectImage()
{
    std::array<uint8_t, 32768> img{};
    // IR codes: slot number, learn mode 1, blank function text.
    for (int k = 0; k < 96; ++k) {
        // Block k starts at k*256, so block 95 ends at 0x5FFF. Byte 1 holds the slot number, which
        // makes every IR block and its checksum differ.
        uint8_t* b = &img[static_cast<std::size_t>(k * 256)];
        b[1] = static_cast<uint8_t>(k);
        b[4] = 1;
        std::fill(b + 240, b + 256, ' ');
        // The checksum is written last because it covers bytes 1-255, which must already hold
        // their final values.
        b[0] = bitwiseCrc8(b + 1, 255);
    }
    // User commands: port byte 3, no bytes, 28 blanks.
    for (int k = 0; k < 48; ++k) {
        // Command k starts at 0x6000 + k*32, so command 47 is at 0x65E0.
        uint8_t* b = &img[static_cast<std::size_t>(0x6000 + k * 32)];
        b[1] = 3;
        std::fill(b + 4, b + 32, ' ');
        b[0] = bitwiseCrc8(b + 1, 31);
    }
    // Macros 0x6600-0x6DFF stay zero.
    // KNX values: value m triggers code, command and macro m.
    for (int n = 0; n < 4; ++n)
        for (int k = 0; k < 96; ++k)
            img[static_cast<std::size_t>(0x6E00 + 96 * n + k)] = static_cast<uint8_t>(k + 1);
    // The four IR tables end at 0x6E00 + 4*96 = 0x6F80, where the two command tables of 48 bytes
    // begin.
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 48; ++k)
            img[static_cast<std::size_t>(0x6F80 + 48 * p + k)] = static_cast<uint8_t>(k + 1);
    for (int m = 0; m < 32; ++m)
        img[static_cast<std::size_t>(0x6FE0 + m)] = static_cast<uint8_t>(m + 1);
    // IR model texts: blanks.
    std::fill(img.begin() + 0x7000, img.begin() + 0x7600, ' ');
    // Command texts: 24 blanks, six zero bytes, two characters of the names.
    const QByteArray names = "NStep1  NStep2  NStep3  NStep4  NStep5  NStep6  NStep7  NStep8  " + QByteArray(48, ' ');
    // The 112-byte names string is taken two characters per block: k=0 gets "NS", k=1 "te", k=2
    // "p1", k=3 two blanks. Each 8-character name therefore spans four blocks, and blocks 32-47
    // get the blank padding.
    for (int k = 0; k < 48; ++k) {
        uint8_t* b = &img[static_cast<std::size_t>(0x7600 + k * 32)];
        std::fill(b, b + 24, ' ');
        b[30] = static_cast<uint8_t>(names[2 * k]);
        b[31] = static_cast<uint8_t>(names[2 * k + 1]);
    }
    // Macro texts: 20 blanks, mask, value and status control all zero.
    for (int m = 0; m < 32; ++m) {
        // Only the 20-character name is set; bytes 20-31 keep their zeros.
        uint8_t* b = &img[static_cast<std::size_t>(0x7C00 + m * 32)];
        std::fill(b, b + 20, ' ');
    }
    return img;
}

// Page CRC-8 values of the new-project image (pages 0-127).
constexpr uint8_t kPinnedPageCrc8[128] = {
    0xDE, 0xB2, 0x06, 0x6A, 0x69, 0x05, 0xB1, 0xDD, 0xB7, 0xDB, 0x6F, 0x03, 0x00, 0x6C, 0xD8, 0xB4, //
    0x0C, 0x60, 0xD4, 0xB8, 0xBB, 0xD7, 0x63, 0x0F, 0x65, 0x09, 0xBD, 0xD1, 0xD2, 0xBE, 0x0A, 0x66, //
    0x7D, 0x11, 0xA5, 0xC9, 0xCA, 0xA6, 0x12, 0x7E, 0x14, 0x78, 0xCC, 0xA0, 0xA3, 0xCF, 0x7B, 0x17, //
    0xAF, 0xC3, 0x77, 0x1B, 0x18, 0x74, 0xC0, 0xAC, 0xC6, 0xAA, 0x1E, 0x72, 0x71, 0x1D, 0xA9, 0xC5, //
    0x9F, 0xF3, 0x47, 0x2B, 0x28, 0x44, 0xF0, 0x9C, 0xF6, 0x9A, 0x2E, 0x42, 0x41, 0x2D, 0x99, 0xF5, //
    0x4D, 0x21, 0x95, 0xF9, 0xFA, 0x96, 0x22, 0x4E, 0x24, 0x48, 0xFC, 0x90, 0x93, 0xFF, 0x4B, 0x27, //
    0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0xD7, 0xD7, 0xD7, 0xD7, 0xD7, 0xD7, 0xD7, 0xD7, 0xA2, 0x63, //
    0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0xE4, 0x04, 0xC3, 0xC3, 0xED, 0xED, 0x8D, 0x8D, 0x8D, 0x8D, //
};

// Each test gets a fresh state with the new-project defaults already built. A failed build in
// SetUp is a fatal failure, so the test body does not run.
class NewProjectImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = std::make_unique<ProjectState>();
        NewProjectDefaults(*state);
        ASSERT_TRUE(BuildEepromImage(*state));
    }
    const std::array<uint8_t, 32768>& built() const { return state->WriteImage.bytes; }
    std::unique_ptr<ProjectState> state;
};

TEST_F(NewProjectImage, MatchesTheLayoutByteForByte)
{
    const auto expected = expectedNewProjectImage();
    // ASSERT stops at the first mismatch, so one failure with its address is reported rather than
    // thousands.
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(built()[i], expected[i]) << "first difference at address 0x" << std::hex << i;
}

TEST_F(NewProjectImage, BlockChecksums)
{
    // Blocks 0, 1 and 2 differ only in their slot-number byte, and that alone changes each pinned
    // checksum.
    EXPECT_EQ(built()[0x0000], 0x8F);
    EXPECT_EQ(built()[0x0100], 0x88);
    EXPECT_EQ(built()[0x0200], 0x81);
    EXPECT_EQ(built()[0x6000], 0x17) << "every empty command block";
    // 0x65E0 is command 47, the last one. It matches command 0 because all 48 empty command blocks
    // are identical.
    EXPECT_EQ(built()[0x65E0], 0x17);
}

TEST_F(NewProjectImage, PageChecksumsAndWholeImageCrc32)
{
    const auto expected = expectedNewProjectImage();
    for (int p = 0; p < 128; ++p) {
        const auto at = static_cast<std::size_t>(p * 256);
        // The hand-made layout is checked against the pinned table as well as the built image. A
        // change in expectedNewProjectImage itself is caught, not only one in the builder.
        ASSERT_EQ(bitwiseCrc8(&expected[at], 256), kPinnedPageCrc8[p]) << "layout page " << p;
        ASSERT_EQ(bitwiseCrc8(&built()[at], 256), kPinnedPageCrc8[p]) << "built page " << p;
    }
    EXPECT_EQ(bitwiseCrc32(expected.data(), expected.size()), 0x6BA7B68Au);
    EXPECT_EQ(bitwiseCrc32(built().data(), built().size()), 0x6BA7B68Au);
}

TEST_F(NewProjectImage, EmptyMacrosHaveTheChecksumOfSixtyFourZeros)
{
    // Macro checksums are computed from ProjectData, not read from the image. The 32 macros of 64
    // bytes fill the zeroed region 0x6600-0x6DFF.
    ComputeMacroCRC8s(state->ProjectData);
    const std::array<uint8_t, 64> zeros{};
    for (const MacroRecord& m : state->ProjectData.MacroRecord)
        ASSERT_EQ(m.Crc8, bitwiseCrc8(zeros.data(), zeros.size()));
    EXPECT_EQ(state->ProjectData.MacroRecord[0].Crc8, 0xDD);
}

} // namespace
