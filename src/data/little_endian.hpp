// Explicit little-endian access to fixed-layout record bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tallix {

// The low byte comes first: bytes 34 12 (hex) read as 0x1234. The index is not tested here, so the
// caller must keep at + 1 inside the span.
inline std::uint16_t get_u16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline std::int32_t get_i32(std::span<const std::uint8_t> bytes, std::size_t at) {
  // Each byte is widened to unsigned 32 bits before its shift; as a plain int, a top byte of 0x80
  // or more would be shifted into the sign bit.
  const std::uint32_t value = std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
                              std::uint32_t{bytes[at + 2]} << 16 |
                              std::uint32_t{bytes[at + 3]} << 24;
  return static_cast<std::int32_t>(value);
}

inline void put_u16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void put_i32(std::span<std::uint8_t> bytes, std::size_t at, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Shifting the unsigned bits keeps negative values exact: -2 is stored as FE FF FF FF, which
  // get_i32 turns back into -2.
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

}  // namespace tallix
