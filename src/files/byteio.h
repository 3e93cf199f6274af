// Byte-level file operations shared by every format: fixed-size reads and writes in both byte orders,
// and the buffered writer the savers push their output through.
#pragma once
#include <cstddef>
#include <cstdio>
#include <memory>

#include "shell/types.h"

struct File_closer {
    void operator()(std::FILE *file) const {
        if (file) std::fclose(file);
    }
};
using File_handle = std::unique_ptr<std::FILE, File_closer>;

// Each returns true on success, false when fewer bytes than asked could be transferred.
bool Get_byte(std::FILE *file, byte &value);
bool Put_byte(std::FILE *file, byte value);
bool Get_block(std::FILE *file, void *buffer, std::size_t n);
bool Put_block(std::FILE *file, const void *buffer, std::size_t n);
bool Get_le16(std::FILE *file, word &value);
bool Put_le16(std::FILE *file, word value);
bool Get_be16(std::FILE *file, word &value);
bool Put_be16(std::FILE *file, word value);
bool Get_le32(std::FILE *file, dword &value);
bool Put_le32(std::FILE *file, dword value);
bool Get_be32(std::FILE *file, dword &value);
bool Put_be32(std::FILE *file, dword value);
// Skips n bytes; false when the file ends first.
bool Skip_bytes(std::FILE *file, long n);

// Whole writes in the shape of a sink (the target passed by address): false when not all of it was
// written. The descriptor one uses write(2) alone, retrying short writes, so a signal handler may use it.
bool Write_to_stdio_file(void *file, const byte *data, std::size_t n);
bool Write_to_descriptor(void *fd_pointer, const byte *data, std::size_t n);

// A 64000-byte output buffer. A failed block write, or no memory for the buffer, sets Io_status to 1;
// later bytes are dropped.
constexpr std::size_t WRITE_BUFFER_SIZE = 64000;
void Start_buffered_write();
void Buffered_write_byte(std::FILE *file, byte value);
void Finish_buffered_write(std::FILE *file);

// Buffered reading for the decoders, which take their input a byte at a time: from a file, or from
// bytes already in memory, which end where they end.
class Byte_reader {
  public:
    explicit Byte_reader(std::FILE *file) : file_(file) {}
    Byte_reader(const byte *bytes, std::size_t size) : buffer_(bytes), len_(size) {}
    Byte_reader(const Byte_reader &) = delete;
    Byte_reader &operator=(const Byte_reader &) = delete;
    bool Get(byte &value) {
        if (pos_ == len_ && !refill()) return false;
        value = buffer_[pos_++];
        return true;
    }
    bool Get_block(void *out, std::size_t n);
    bool Get_le16(word &value);
    bool Skip(std::size_t n);
    long long Tell() const;
    bool Seek(long long offset);

  private:
    bool refill();
    std::FILE *file_ = nullptr;
    const byte *buffer_ = storage_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    byte storage_[16384];
};
