/*
 * Turns messages into length-prefixed, XOR-scrambled frames and turns message bytes back into
 * typed values. EncodeFrame drives the sending side: NetMessageObject writes its header,
 * NetMessageData adds a count and the coded values, and the encoder then scrambles the result and
 * fills in the length. Decoding follows the same field order, but takes neither a prefix nor
 * scrambled bytes, so both must be dealt with before a NetMessageDecoder is built. Encoder and
 * decoder each advance one offset shared by all their calls, which makes the order of calls the
 * wire layout.
 */
#include "battle/netmsg/NetMessage.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "framework/logging/Debug.h"

namespace battle::netmsg {

namespace {

namespace utf8 = engine::utf8;

// The body's reader: every read past the end raises.
class BodyReader {
public:
    // Keeps a reference, so the bytes must outlive the reader; OnDecode holds them in a local for
    // that reason.
    explicit BodyReader(const Bytes& b) : bytes(b) {}

    std::size_t left() const { return bytes.size() - pos; }
    const std::uint8_t* take(std::size_t n) {
        // pos never passes the size, so left() cannot wrap, and comparing it with n avoids the
        // overflow that pos + n could have.
        if (left() < n) throw NetMessageError("Unable to read beyond the end of the stream.");
        const std::uint8_t* p = bytes.data() + pos;
        pos += n;
        return p;
    }
    template <class T>
    T read() {
        T v;
        // Copied instead of read through a cast pointer, because a value may start at an unaligned
        // position.
        std::memcpy(&v, take(sizeof(T)), sizeof(T));
        return v;
    }
    // Callers cast the result to size_t, where -1 would become an enormous length, so negatives
    // are stopped here.
    std::int32_t count() {
        const auto n = read<std::int32_t>();
        if (n < 0) throw NetMessageError("Negative length in the message body.");
        return n;
    }
    // One character of one to three bytes; a malformed one reads as U+FFFD and takes the bytes
    // its first byte announced.
    char16_t readChar() {
        const std::uint8_t lead = read<std::uint8_t>();
        const std::size_t n = utf8::sequenceLength(lead);
        // Four-byte UTF-8 stands for code points above U+FFFF, which need two UTF-16 units, while
        // the value holds one.
        if (n == 4) throw NetMessageError("A character does not fit one UTF-16 unit.");
        if (n <= 1) return n == 1 ? lead : u'\uFFFD';
        std::string sequence(1, static_cast<char>(lead));
        sequence.append(reinterpret_cast<const char*>(take(n - 1)), n - 1);
        const utf8::Decoded d = utf8::decode(sequence, 0);
        // take() has already moved past the whole sequence, so a malformed character does not put
        // the next type code out of step. A good one such as E2 82 AC gives U+20AC.
        return d.valid ? static_cast<char16_t>(d.codePoint) : u'\uFFFD';
    }

private:
    const Bytes& bytes;
    std::size_t pos = 0;
};

// Gathers the body apart from the encoder, so a value that raises midway leaves no part of the
// body in the send buffer. It has no size limit of its own; that is met when the finished bytes go
// to WriteBuf.
class BodyWriter {
public:
    template <class T>
    void write(const T& v) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        out.insert(out.end(), p, p + sizeof(T));
    }
    void raw(const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), p, p + n);
    }
    Bytes out;
};

// Matches the stored alternative exactly and converts nothing: an int32 holding 5 raises when
// asked for as a uint8.
template <class T>
const T& as(const NetValue& v) {
    if (const T* p = std::get_if<T>(&v)) return *p;
    throw NetMessageError(msgtext::kBadCast);
}

// A static empty value, so that GetData can return a reference even when the index is out of
// range.
const NetValue& noValue() {
    static const NetValue none;
    return none;
}

}  // namespace

// ---- encoder ----

NetMessageEncoder::NetMessageEncoder() : sendBuffer(std::make_unique<std::uint8_t[]>(kBufferSize)) {}

// m_offSet stays between 4 and 4096, so the subtraction cannot wrap. The test precedes the copy,
// so a refused write leaves buffer and offset as they were. An empty input may come with a null
// pointer, hence the guard before memcpy.
void NetMessageEncoder::put(const void* data, std::size_t n) {
    if (n > kBufferSize - static_cast<std::size_t>(m_offSet))
        throw NetMessageError("The message does not fit the 4096-byte send buffer.");
    if (n) std::memcpy(sendBuffer.get() + m_offSet, data, n);
    m_offSet += static_cast<std::int32_t>(n);
}

void NetMessageEncoder::WriteString(std::string_view text, std::int32_t len) {
    if (len <= 0) return;
    // Going through UTF-16 makes '?' stand for a unit and not for each UTF-8 byte: "aé" with len 4
    // gives 61 3F 00 00. A text that fills the field has no zero after it.
    const std::u16string units = utf8::toUtf16(text);
    Bytes field(static_cast<std::size_t>(len), 0);
    for (std::size_t i = 0; i < units.size() && i < field.size(); ++i)
        field[i] = units[i] < 0x80 ? static_cast<std::uint8_t>(units[i]) : '?';
    put(field.data(), field.size());
}

void NetMessageEncoder::WriteWString(std::u16string_view text, std::int32_t len) {
    if (len < 0) len = 0;
    const auto n = static_cast<std::size_t>(len);
    // With len 3, "ab" is written as a, b, 0; "abc" as a, b, c, 0; and "abcd" as a, b, c with no
    // terminator. By the same rule an empty text with len 0 still writes one zero unit.
    std::u16string field(text.substr(0, n));
    // A text of exactly len units keeps its terminator, so the field is one unit longer.
    field.resize(text.size() == n ? n + 1 : n, u'\0');
    for (char16_t c : field) WriteUInt16(c);
}

void NetMessageEncoder::WriteWStringz(std::u16string_view text, std::int32_t len) {
    // The terminator counts towards len: with len 4, "abc" is kept whole and "abcd" is cut to
    // "abc", 8 bytes either way. A len of 0 writes the terminator alone.
    const std::size_t keep =
        static_cast<std::int64_t>(text.size()) < len ? text.size() : static_cast<std::size_t>(std::max(len - 1, 0));
    for (std::size_t i = 0; i < keep; ++i) WriteUInt16(text[i]);
    WriteUInt16(0);
}

void NetMessageEncoder::WriteStringEncodeDefault(std::string_view text) {
    put(text.data(), text.size());
    WriteByte(0);
}

void NetMessageEncoder::WriteBuf(std::span<const std::uint8_t> bytes, std::int32_t len) {
    // The sign is tested first, since a negative len cast to size_t would look like a huge one.
    // Bytes beyond len are simply not written.
    if (len < 0 || bytes.size() < static_cast<std::size_t>(len)) {
        Debug::LogError(msgtext::kWriteBufShort);
        throw NetMessageError(msgtext::kWriteBufShort);
    }
    put(bytes.data(), static_cast<std::size_t>(len));
}

void NetMessageEncoder::WriteBuf(std::span<const std::uint8_t> bytes) { put(bytes.data(), bytes.size()); }

// Run it once, after the last write: a second pass with the same key restores the plain bytes, and
// anything written later stays plain. The key restarts at its first byte at offset 4, so with a
// 4-byte key offset 9 uses key[1]. The early return for an empty key also avoids a remainder by
// zero.
void NetMessageEncoder::Encrypt(std::span<const std::uint8_t> key) {
    if (key.empty()) return;
    for (std::int32_t i = kPrefix; i < m_offSet; ++i)
        sendBuffer[static_cast<std::size_t>(i)] ^= key[static_cast<std::size_t>(i - kPrefix) % key.size()];
}

// The length leaves out the prefix itself: an offset of 17 stores 13, the smallest length
// NetFrameReader accepts.
void NetMessageEncoder::CommitPacket() {
    const auto n = static_cast<std::uint32_t>(m_offSet - kPrefix);
    std::memcpy(sendBuffer.get(), &n, 4);
}

Bytes NetMessageEncoder::GetMesssgeData() {
    Bytes out(sendBuffer.get(), sendBuffer.get() + m_offSet);
    // Rewinding after the copy readies the encoder for another message; a second call without new
    // writes would return just the four prefix bytes.
    m_offSet = kPrefix;
    return out;
}

// ---- decoder ----

std::string NetMessageDecoder::ReadString(std::int32_t len) {
    // remaining() can be negative, because fixed-width reads advance even past the end. At or
    // beyond the end a text reads as empty whatever len is; raising is kept for a field that
    // begins inside the message and does not fit.
    if (remaining() <= 0) return {};
    if (len < 0 || len > remaining()) throw NetMessageError("A text field runs past the end of the message.");
    const auto* p = msgBuffer.data() + m_offSet;
    std::string out;
    for (std::int32_t i = 0; i < len && p[i] != 0; ++i) out.push_back(p[i] < 0x80 ? static_cast<char>(p[i]) : '?');
    // Advances over the whole field and not just the text found: an 8-byte field holding "ab" and
    // zeros returns two characters and moves 8.
    m_offSet += len;
    return out;
}

std::u16string NetMessageDecoder::ReadWString(std::int32_t len) {
    if (remaining() <= 0) return {};
    // Widened before doubling, since a large len times 2 would overflow 32 bits.
    if (len < 0 || static_cast<std::int64_t>(len) * 2 > remaining())
        throw NetMessageError("A text field runs past the end of the message.");
    std::u16string out;
    for (std::int32_t i = 0; i < len; ++i) {
        const auto c = RawDeserialize<std::uint16_t>(msgBuffer, m_offSet + 2 * i);
        if (c == 0) break;
        out.push_back(static_cast<char16_t>(c));
    }
    // The full width is skipped even when a zero unit ended the text early, which keeps the next
    // field aligned with the writer.
    m_offSet += static_cast<std::int64_t>(len) * 2;
    return out;
}

// The length argument is ignored; the text ends at a zero unit or when fewer than two bytes
// remain.
std::u16string NetMessageDecoder::ReadWStringz(std::int32_t) {
    if (remaining() <= 0) return {};
    std::u16string out;
    while (remaining() >= 2) {
        const auto c = RawDeserialize<std::uint16_t>(msgBuffer, m_offSet);
        if (c == 0) break;
        out.push_back(static_cast<char16_t>(c));
        m_offSet += 2;
    }
    // Steps over the terminator. When the bytes ran out without one, the offset lands beyond the
    // end: one leftover byte makes remaining() -1, after which text reads return empty and ReadBuf
    // raises.
    m_offSet += 2;
    return out;
}

Bytes NetMessageDecoder::ReadBuf(std::int32_t n) {
    // Stricter than the text reads: once the offset is past the end even n = 0 raises, since the
    // iterators below would lie outside the buffer. Exactly at the end, n = 0 gives an empty
    // result.
    if (n < 0 || m_offSet > static_cast<std::int64_t>(msgBuffer.size()) || n > remaining())
        throw NetMessageError("A read runs past the end of the message.");
    Bytes out(msgBuffer.begin() + m_offSet, msgBuffer.begin() + m_offSet + n);
    m_offSet += n;
    return out;
}

void NetMessageDecoder::msgBuffCopy(std::span<std::uint8_t> destination, std::span<const std::uint8_t> bytes,
                                    std::int64_t position, std::int32_t n) {
    // position is checked against the size first, so the subtraction cannot go negative, and no
    // position + n is formed that might overflow.
    if (n < 0 || position < 0 || position > static_cast<std::int64_t>(bytes.size()) ||
        static_cast<std::int64_t>(bytes.size()) - position < n)
        throw NetMessageError("A read runs past the end of the message.");
    if (destination.size() < static_cast<std::size_t>(n))
        throw NetMessageError("The destination is shorter than the bytes to copy.");
    std::copy_n(bytes.begin() + position, n, destination.begin());
}

Bytes NetMessageDecoder::ReadBuf() {
    if (remaining() < 0) throw NetMessageError("A read runs past the end of the message.");
    return ReadBuf(static_cast<std::int32_t>(remaining()));
}

// ---- body ----

const NetValue& NetMessageData::GetData(std::size_t i) const { return i < m_arrData.size() ? m_arrData[i] : noValue(); }

// The cursor moves only when a value is returned, so calls past the end keep yielding the empty
// value. The reference points into the vector and does not survive an Append or PopData.
const NetValue& NetMessageData::GetData() {
    if (getIndex < 0 || static_cast<std::size_t>(getIndex) >= m_arrData.size()) return noValue();
    return m_arrData[static_cast<std::size_t>(getIndex++)];
}

// The value is consumed before its type is checked, so a mismatch raises with the cursor already
// on the next one. Only a missing value gives the default; NetNoValue is a different alternative
// and raises. The other typed getters work the same way.
std::uint8_t NetMessageData::GetByte() {
    const NetValue& v = GetData();
    return std::holds_alternative<std::monostate>(v) ? 0 : as<std::uint8_t>(v);
}

bool NetMessageData::GetBoolean() {
    const NetValue& v = GetData();
    return std::holds_alternative<std::monostate>(v) ? false : as<bool>(v);
}

std::int32_t NetMessageData::GetInt() {
    const NetValue& v = GetData();
    return std::holds_alternative<std::monostate>(v) ? 0 : as<std::int32_t>(v);
}

// nullopt keeps a missing value apart from an array that is present but empty.
std::optional<Bytes> NetMessageData::GetByteArray() {
    const NetValue& v = GetData();
    if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
    return as<Bytes>(v);
}

std::string NetMessageData::GetString() {
    const NetValue& v = GetData();
    return std::holds_alternative<std::monostate>(v) ? std::string() : as<std::string>(v);
}

// Unlike GetData(), an empty list raises. Later values move down one index while getIndex stays
// put: with a, b, c and the cursor at 1, popping a makes the next GetData() return c.
NetValue NetMessageData::PopData() {
    if (m_arrData.empty()) throw NetMessageError(msgtext::kNoData);
    NetValue first = std::move(m_arrData.front());
    m_arrData.erase(m_arrData.begin());
    return first;
}

void NetMessageData::OnEncode(NetMessageEncoder& encoder) const {
    // The count is one byte; more values would wrap it and the receiver would lose step.
    if (m_arrData.size() > MAX_DATANUM)
        throw NetMessageError("A message body carries at most 255 values.");
    BodyWriter w;
    // A body holding just the int32 5 becomes 01 09 05 00 00 00: count, type code, then four value
    // bytes. With the 12-byte header the frame length is 18.
    w.write(static_cast<std::uint8_t>(m_arrData.size()));
    for (const NetValue& value : m_arrData) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                auto code = [&](std::uint8_t c) { w.write(c); };
                if constexpr (std::is_same_v<T, std::monostate>) {
                    throw NetMessageError("A message body cannot carry a missing value.");
                } else if constexpr (std::is_same_v<T, NetOtherObject>) {
                    throw NetMessageError(msgtext::kObjectMustBeBytes);
                } else if constexpr (std::is_same_v<T, NetDecimal> || std::is_same_v<T, NetDateTime>) {
                    // Their value would travel as the code alone and shift every later value.
                    throw NetMessageError("A decimal or a date cannot be carried in a message body.");
                } else if constexpr (std::is_same_v<T, Bytes>) {
                    code(typecode::kBytes);
                    w.write(static_cast<std::int32_t>(v.size()));
                    w.raw(v.data(), v.size());
                } else if constexpr (std::is_same_v<T, std::string>) {
                    code(typecode::kString);
                    w.write(static_cast<std::int32_t>(v.size()));
                    w.raw(v.data(), v.size());
                } else if constexpr (std::is_same_v<T, NetNoValue>) {
                    code(typecode::kNoValue);
                } else if constexpr (std::is_same_v<T, bool>) {
                    code(typecode::kBoolean);
                    w.write(static_cast<std::uint8_t>(v ? 1 : 0));
                } else if constexpr (std::is_same_v<T, char16_t>) {
                    // D800 to DFFF have no UTF-8 form of their own, so a lone half is refused
                    // before its type code is written.
                    if (v >= 0xD800 && v < 0xE000)
                        throw NetMessageError("Half of a surrogate pair cannot be carried as a character.");
                    code(typecode::kChar);
                    std::string encoded;
                    utf8::appendUtf8(encoded, v);
                    w.raw(encoded.data(), encoded.size());
                } else {
                    // The code is picked at compile time and kDouble is the fallback. A new
                    // NetValue alternative without a branch of its own would land here and, if it
                    // compiles, travel labelled as a double.
                    constexpr std::uint8_t c = std::is_same_v<T, std::int8_t>     ? typecode::kSByte
                                               : std::is_same_v<T, std::uint8_t>  ? typecode::kByte
                                               : std::is_same_v<T, std::int16_t>  ? typecode::kInt16
                                               : std::is_same_v<T, std::uint16_t> ? typecode::kUInt16
                                               : std::is_same_v<T, std::int32_t>  ? typecode::kInt32
                                               : std::is_same_v<T, std::uint32_t> ? typecode::kUInt32
                                               : std::is_same_v<T, std::int64_t>  ? typecode::kInt64
                                               : std::is_same_v<T, std::uint64_t> ? typecode::kUInt64
                                               : std::is_same_v<T, float>         ? typecode::kSingle
                                                                                  : typecode::kDouble;
                    code(c);
                    w.write(v);
                }
            },
            value);
    }
    // The body goes over in a single write, so it fits whole or not at all: after the 4-byte
    // prefix and the 12-byte header there is room for 4080 bytes.
    encoder.WriteBuf(w.out, static_cast<std::int32_t>(w.out.size()));
}

// Values are added behind those already held and getIndex is not reset, so decode into a fresh
// body to get one message's values. If a read raises midway, the values decoded before it remain.
void NetMessageData::OnDecode(NetMessageDecoder& decoder) {
    // A message cut inside its header raises here, because the header reads have moved the offset
    // past the end. One that stops right after the header raises at the count byte instead.
    const Bytes rest = decoder.ReadBuf();
    BodyReader r(rest);
    const std::uint8_t count = r.read<std::uint8_t>();
    for (unsigned i = 0; i < count; ++i) {
        const std::uint8_t code = r.read<std::uint8_t>();
        switch (code) {
            case typecode::kBytes: {
                // A cut-short array keeps the bytes that arrived.
                const auto n = static_cast<std::size_t>(r.count());
                // Only byte arrays are tolerant: with 10 declared and 6 left, 6 are kept. The body
                // is then used up, so a further value in the count raises. A string in the same
                // position raises at once.
                const std::size_t have = std::min(n, r.left());
                const std::uint8_t* p = r.take(have);
                m_arrData.emplace_back(Bytes(p, p + have));
                break;
            }
            case typecode::kString: {
                const auto n = static_cast<std::size_t>(r.count());
                const auto* p = reinterpret_cast<const char*>(r.take(n));
                m_arrData.emplace_back(std::string(p, n));
                break;
            }
            // Any non-zero byte is true here, whereas NetMessageDecoder::ReadBoolean accepts only
            // 1.
            case typecode::kBoolean: m_arrData.emplace_back(r.read<std::uint8_t>() != 0); break;
            case typecode::kChar: m_arrData.emplace_back(r.readChar()); break;
            case typecode::kSByte: m_arrData.emplace_back(r.read<std::int8_t>()); break;
            case typecode::kByte: m_arrData.emplace_back(r.read<std::uint8_t>()); break;
            case typecode::kInt16: m_arrData.emplace_back(r.read<std::int16_t>()); break;
            case typecode::kUInt16: m_arrData.emplace_back(r.read<std::uint16_t>()); break;
            case typecode::kInt32: m_arrData.emplace_back(r.read<std::int32_t>()); break;
            case typecode::kUInt32: m_arrData.emplace_back(r.read<std::uint32_t>()); break;
            case typecode::kInt64: m_arrData.emplace_back(r.read<std::int64_t>()); break;
            case typecode::kUInt64: m_arrData.emplace_back(r.read<std::uint64_t>()); break;
            case typecode::kSingle: m_arrData.emplace_back(r.read<float>()); break;
            case typecode::kDouble: m_arrData.emplace_back(r.read<double>()); break;
            // A skipped code still uses up one of the count but adds no element, so later indexes
            // shift: codes 9, 2, 9 give two values, the second int at index 1. Bytes following an
            // unknown code are read as the next code.
            default: break;  // no value, and no value bytes
        }
    }
}

// ---- message ----

void NetMessageObject::OnEncode(NetMessageEncoder& encoder) {
    // These six fields make up the 12 header bytes (1 + 4 + 4 + 1 + 1 + 1). Their order must match
    // OnDecode, and a change in their size also moves NetFrameReader::kMinLength.
    encoder.WriteByte(signature);
    encoder.WriteInt32(sendPacketId);
    encoder.WriteInt32(recvPacketId);
    encoder.WriteByte(channelId);
    encoder.WriteByte(machineId);
    encoder.WriteByte(msgType);
    // GetMessageData() creates an empty body when none is set, so a message given null data still
    // encodes, with a count of 0.
    GetMessageData().OnEncode(encoder);
}

void NetMessageObject::OnDecode(NetMessageDecoder& decoder) {
    // The fields are overwritten as they are read, so when the body raises, the object already
    // carries the new header.
    signature = decoder.ReadByte();
    sendPacketId = decoder.ReadInt32();
    recvPacketId = decoder.ReadInt32();
    channelId = decoder.ReadByte();
    machineId = decoder.ReadByte();
    msgType = decoder.ReadByte();
    GetMessageData().OnDecode(decoder);
}

Bytes EncodeFrame(NetMessageObject& message, std::span<const std::uint8_t> key) {
    // A fresh encoder for each frame means that a message that raises leaves nothing behind for
    // the next one.
    NetMessageEncoder encoder;
    message.OnEncode(encoder);
    // Encrypt and CommitPacket touch separate bytes, but both rely on the final offset: they must
    // follow OnEncode and precede GetMesssgeData, which rewinds it.
    encoder.Encrypt(key);
    encoder.CommitPacket();
    return encoder.GetMesssgeData();
}

}  // namespace battle::netmsg
