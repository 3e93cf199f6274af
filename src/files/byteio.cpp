/*
 * Moves bytes and fixed-order integers between memory and files, giving the same file layout on
 * any processor. Plain helpers work directly on a stdio stream and report failure by their result,
 * while the buffered writer collects bytes in one shared buffer and reports through Io_status.
 * Byte_reader serves reads from a file chunk by chunk or from a block of memory, and the last two
 * functions offer one write signature over a stream or a descriptor.
 */
#include "files/byteio.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/loadsave.h"
#include "shell/alloc.h"

bool Get_byte(std::FILE *file, byte &value) {
    // Kept as an int so that a byte of 255 is not mistaken for EOF.
    int c = std::fgetc(file);
    if (c == EOF) return false;
    value = static_cast<byte>(c);
    return true;
}

bool Put_byte(std::FILE *file, byte value) {
    return std::fputc(value, file) != EOF;
}

// A short read counts as failure, though part of the buffer may already be filled.
bool Get_block(std::FILE *file, void *buffer, std::size_t n) {
    return n == 0 || std::fread(buffer, 1, n, file) == n;
}

bool Put_block(std::FILE *file, const void *buffer, std::size_t n) {
    return n == 0 || std::fwrite(buffer, 1, n, file) == n;
}

namespace {

template <int N, bool BIG> bool get_number(std::FILE *file, dword &value) {
    byte bytes[N];
    if (!Get_block(file, bytes, N)) return false;
    dword v = 0;
    // The first byte in big-endian order gets the highest shift: 12 34 (hex) reads as 0x1234, and
    // as 0x3412 when little-endian. The result is stored only after a full read.
    for (int i = 0; i < N; ++i)
        v |= dword{bytes[BIG ? i : N - 1 - i]} << (8 * (N - 1 - i));
    value = v;
    return true;
}

// Bytes are taken from the low end up, so 0x1234 is written 34 12, or 12 34 when BIG. Bits above N
// bytes are dropped.
template <int N, bool BIG> bool put_number(std::FILE *file, dword value) {
    byte bytes[N];
    for (int i = 0; i < N; ++i)
        bytes[BIG ? N - 1 - i : i] = static_cast<byte>(value >> (8 * i));
    return Put_block(file, bytes, N);
}

} // namespace

bool Get_le16(std::FILE *file, word &value) {
    dword v;
    if (!get_number<2, false>(file, v)) return false;
    value = static_cast<word>(v);
    return true;
}
bool Get_be16(std::FILE *file, word &value) {
    dword v;
    if (!get_number<2, true>(file, v)) return false;
    value = static_cast<word>(v);
    return true;
}
bool Get_le32(std::FILE *file, dword &value) {
    return get_number<4, false>(file, value);
}
bool Get_be32(std::FILE *file, dword &value) {
    return get_number<4, true>(file, value);
}
bool Put_le16(std::FILE *file, word value) {
    return put_number<2, false>(file, value);
}
bool Put_be16(std::FILE *file, word value) {
    return put_number<2, true>(file, value);
}
bool Put_le32(std::FILE *file, dword value) {
    return put_number<4, false>(file, value);
}
bool Put_be32(std::FILE *file, dword value) {
    return put_number<4, true>(file, value);
}

// Reads instead of seeking, so it works on a pipe and notices a file that ends early. 1300 bytes
// go as 512, 512 and 276; zero or a negative count succeeds at once.
bool Skip_bytes(std::FILE *file, long n) {
    byte scratch[512];
    while (n > 0) {
        std::size_t step = n > 512 ? 512 : static_cast<std::size_t>(n);
        if (!Get_block(file, scratch, step)) return false;
        n -= static_cast<long>(step);
    }
    return true;
}

namespace {
// Shared by all buffered writes, so only one can run at a time: Start_buffered_write, the bytes,
// then Finish_buffered_write.
std::unique_ptr<byte[]> write_buffer;
std::size_t write_used = 0;

void flush_write_buffer(std::FILE *file) {
    if (write_used && write_buffer && !Put_block(file, write_buffer.get(), write_used)) Io_status = 1;
    write_used = 0;
}
} // namespace

void Start_buffered_write() {
    // Without its buffer nothing would be written: the save must fail, not report an empty success.
    write_buffer = Allocate<byte>(WRITE_BUFFER_SIZE);
    write_used = 0;
    if (!write_buffer) Io_status = 1;
}

void Buffered_write_byte(std::FILE *file, byte value) {
    // After an error further bytes are dropped silently; the caller learns of it from Io_status.
    if (!write_buffer || Io_status != 0) return;
    write_buffer[write_used++] = value;
    // Emptied as soon as it is full, which keeps the next index inside the buffer.
    if (write_used == WRITE_BUFFER_SIZE) flush_write_buffer(file);
}

void Finish_buffered_write(std::FILE *file) {
    // After an earlier error the remaining bytes are discarded, but the buffer is still freed.
    if (Io_status == 0) flush_write_buffer(file);
    write_buffer.reset();
    write_used = 0;
}

// Overwrites the old chunk, so it is called only once that is used up. A reader on memory has no
// file and simply ends here.
bool Byte_reader::refill() {
    if (!file_) return false;
    pos_ = 0;
    len_ = std::fread(storage_, 1, sizeof storage_, file_);
    return len_ > 0;
}

// Copies piecewise across chunks. On failure the bytes copied so far stay in the output and the
// position has moved past them.
bool Byte_reader::Get_block(void *out, std::size_t n) {
    byte *dest = static_cast<byte *>(out);
    while (n > 0) {
        if (pos_ == len_ && !refill()) return false;
        std::size_t step = std::min(n, len_ - pos_);
        std::memcpy(dest, buffer_ + pos_, step);
        pos_ += step;
        dest += step;
        n -= step;
    }
    return true;
}

bool Byte_reader::Get_le16(word &value) {
    byte pair[2];
    if (!Get_block(pair, 2)) return false;
    value = static_cast<word>(pair[0] | (pair[1] << 8));
    return true;
}

bool Byte_reader::Skip(std::size_t n) {
    while (n > 0) {
        if (pos_ == len_ && !refill()) return false;
        std::size_t step = std::min(n, len_ - pos_);
        pos_ += step;
        n -= step;
    }
    return true;
}

long long Byte_reader::Tell() const {
    if (!file_) return static_cast<long long>(pos_);
    // The stream is already at the end of the chunk, so the unread part is taken off: at 4096 with
    // 4086 bytes unread, the position is 10.
    return static_cast<long long>(std::ftell(file_)) - static_cast<long long>(len_ - pos_);
}

bool Byte_reader::Seek(long long offset) {
    if (!file_) {
        // An offset equal to the length is allowed and means the end.
        if (offset < 0 || static_cast<unsigned long long>(offset) > len_) return false;
        pos_ = static_cast<std::size_t>(offset);
        return true;
    }
    // Emptying the chunk forces the next read to refill from the new place.
    pos_ = len_ = 0;
    return std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0;
}

bool Write_to_stdio_file(void *file, const byte *data, std::size_t n) {
    return std::fwrite(data, 1, n, static_cast<std::FILE *>(file)) == n;
}

bool Write_to_descriptor(void *fd_pointer, const byte *data, std::size_t n) {
    // The caller passes the address of an int holding the descriptor, not the number itself.
    const int fd = *static_cast<const int *>(fd_pointer);
    while (n > 0) {
        const ssize_t done = write(fd, data, n);
        // A signal may interrupt the write before anything is written; it is tried again. A result
        // of zero counts as failure, so the loop cannot spin without progress.
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        // write may take only part of the data; the loop carries on with the rest.
        data += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}
