#pragma once
// Records to bytes and back. A record's bytes are exactly its packed size; reading takes the
// first packed-size bytes and refuses anything shorter. Texts are the platform's code page
// (the bytes as they stand), zero-filled after the text, with no terminator when full.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "battle/net/ByteCodec.h"
#include "battle/net/NetworkRecords.h"

namespace battle::net {

namespace detail {

template <class F>
struct Wire;
template <>
struct Wire<std::uint8_t> {
    static constexpr std::size_t width = 1;
    static void put(std::uint8_t* out, std::uint8_t v) { out[0] = v; }
    static void get(const std::uint8_t* in, std::uint8_t& v) { v = in[0]; }
};
template <>
struct Wire<std::int32_t> {
    static constexpr std::size_t width = 4;
    static void put(std::uint8_t* out, std::int32_t v) { putLE32(out, v); }
    static void get(const std::uint8_t* in, std::int32_t& v) { v = getLE32(in); }
};
template <class E, std::size_t N>
struct Wire<std::array<E, N>> {
    static constexpr std::size_t width = Wire<E>::width * N;
    static void put(std::uint8_t* out, const std::array<E, N>& v) {
        for (std::size_t i = 0; i < N; ++i) Wire<E>::put(out + i * Wire<E>::width, v[i]);
    }
    static void get(const std::uint8_t* in, std::array<E, N>& v) {
        for (std::size_t i = 0; i < N; ++i) Wire<E>::get(in + i * Wire<E>::width, v[i]);
    }
};

template <class F>
using WireOf = Wire<std::remove_cvref_t<F>>;

}  // namespace detail

// The sum of the field widths, which each record also states as kSize.
template <class T>
constexpr std::size_t packedSize() {
    const T record{};
    return std::apply([](const auto&... f) { return (std::size_t{0} + ... + detail::WireOf<decltype(f)>::width); },
                      record.fields());
}

class ConvertingData {
public:
    template <class T>
    static std::vector<std::uint8_t> RawSerializeEx(const T& record) {
        std::vector<std::uint8_t> out(T::kSize, 0);
        std::size_t at = 0;
        std::apply(
            [&](const auto&... f) {
                ((detail::WireOf<decltype(f)>::put(out.data() + at, f), at += detail::WireOf<decltype(f)>::width),
                 ...);
            },
            record.fields());
        return out;
    }

    // None when fewer than the record's size bytes are given; bytes beyond it are ignored.
    template <class T>
    static std::optional<T> RawDeserializeEx(const std::uint8_t* data, std::size_t size) {
        if (data == nullptr || size < T::kSize) return std::nullopt;
        T record{};
        std::size_t at = 0;
        std::apply(
            [&](auto&... f) {
                ((detail::WireOf<decltype(f)>::get(data + at, f), at += detail::WireOf<decltype(f)>::width), ...);
            },
            record.fields());
        return record;
    }
    template <class T>
    static std::optional<T> RawDeserializeEx(const std::vector<std::uint8_t>& data) {
        return RawDeserializeEx<T>(data.data(), data.size());
    }

    // Copies the text's bytes from the field's start and zeroes the rest. A text longer than
    // the field is refused (false) and the field is left all zero, so nothing half-written
    // goes out.
    template <std::size_t N>
    static bool SetText(ByteField<N>& field, std::string_view text) {
        field.fill(0);
        if (text.size() > N) return false;
        for (std::size_t i = 0; i < text.size(); ++i) field[i] = static_cast<std::uint8_t>(text[i]);
        return true;
    }

    // All N bytes as text; with `stripTrailingZeros` the zero characters at the end are cut.
    template <std::size_t N>
    static std::string GetText(const ByteField<N>& field, bool stripTrailingZeros) {
        std::string text(field.begin(), field.end());
        if (stripTrailingZeros) {
            const auto end = text.find_last_not_of('\0');
            text.resize(end == std::string::npos ? 0 : end + 1);
        }
        return text;
    }
};

}  // namespace battle::net
