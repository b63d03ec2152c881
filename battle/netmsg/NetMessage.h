#pragma once
// The message framework's frame and message format. A frame is a little-endian 32-bit length,
// then the message scrambled with the client's 4-byte key: a 12-byte header and a body of typed
// values, each behind a one-byte type code.
//
// Unlike the rest of the program this framework reports failures by raising NetMessageError;
// a message whose encoding raised is never sent.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace battle::netmsg {

using Bytes = std::vector<std::uint8_t>;

class NetMessageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Texts the framework raises or logs with, as the peer's developers wrote them.
namespace msgtext {
inline constexpr const char* kNoData = "자료가 없습니다.";
inline constexpr const char* kObjectMustBeBytes =
    "자료형이 맞지 않습니다.(오브젝트형은 바이트배렬형이여야 합니다.)";
inline constexpr const char* kWriteBufShort = "WriteBuf buff.Length < len";
inline constexpr const char* kBadCast = "Specified cast is not valid.";
}  // namespace msgtext

// Kinds that only travel as their code (2) or that the encoder refuses (15, 16, and any object
// other than a byte array).
struct NetNoValue {
    bool operator==(const NetNoValue&) const = default;
};
struct NetDecimal {
    bool operator==(const NetDecimal&) const = default;
};
struct NetDateTime {
    bool operator==(const NetDateTime&) const = default;
};
struct NetOtherObject {
    bool operator==(const NetOtherObject&) const = default;
};

// One body value. std::monostate is a missing (null) value. Texts are UTF-8; a character is one
// UTF-16 code unit.
using NetValue = std::variant<std::monostate, Bytes, NetNoValue, bool, char16_t, std::int8_t, std::uint8_t,
                              std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, std::int64_t,
                              std::uint64_t, float, double, NetDecimal, NetDateTime, std::string, NetOtherObject>;

namespace typecode {
inline constexpr std::uint8_t kBytes = 1, kNoValue = 2, kBoolean = 3, kChar = 4, kSByte = 5, kByte = 6,
                              kInt16 = 7, kUInt16 = 8, kInt32 = 9, kUInt32 = 10, kInt64 = 11, kUInt64 = 12,
                              kSingle = 13, kDouble = 14, kDecimal = 15, kDateTime = 16, kString = 18;
}

class NetMessageEncoder {
public:
    static constexpr std::size_t kBufferSize = 4096;
    static constexpr std::int32_t kPrefix = 4;

    NetMessageEncoder();

    void ResetOffSet() { m_offSet = kPrefix; }
    std::int32_t offSet() const { return m_offSet; }

    void WriteByte(std::uint8_t v) { WriteData(v); }
    void WriteSByte(std::int8_t v) { WriteData(v); }
    void WriteInt16(std::int16_t v) { WriteData(v); }
    void WriteUInt16(std::uint16_t v) { WriteData(v); }
    void WriteInt32(std::int32_t v) { WriteData(v); }
    void WriteUInt32(std::uint32_t v) { WriteData(v); }
    void WriteFloat(float v) { WriteData(v); }
    void WriteInt64(std::int64_t v) { WriteData(v); }
    void WriteUInt64(std::uint64_t v) { WriteData(v); }
    void WriteDouble(double v) { WriteData(v); }
    void WriteBoolean(bool b) { WriteByte(b ? 1 : 0); }

    // Exactly len bytes of ASCII (others as '?'), cut or zero-filled.
    void WriteString(std::string_view text, std::int32_t len);
    // UTF-16LE cut or zero-filled to len units; a text of exactly len units gets a NUL after it.
    void WriteWString(std::u16string_view text, std::int32_t len);
    // UTF-16LE, at most len - 1 units, then a 16-bit zero.
    void WriteWStringz(std::u16string_view text, std::int32_t len);
    // UTF-8, then one zero byte.
    void WriteStringEncodeDefault(std::string_view text);
    // Raises (after logging) when the array is shorter than len: the message would otherwise
    // go out without those bytes.
    void WriteBuf(std::span<const std::uint8_t> bytes, std::int32_t len);
    void WriteBuf(std::span<const std::uint8_t> bytes);

    template <class T>
    static Bytes RawSerialize(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes out(sizeof(T));
        std::memcpy(out.data(), &value, sizeof(T));  // the host is little-endian
        return out;
    }
    template <class T>
    void WriteData(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        put(raw, sizeof(T));
    }
    template <class T>
    void WriteStruct(const T& value) { WriteData(value); }
    template <class T>
    void WriteArray(std::span<const T> values) {
        WriteInt32(static_cast<std::int32_t>(values.size()));
        for (const T& v : values) WriteData(v);
    }

    // XORs every byte after the prefix with key[(offset - 4) mod key length].
    void Encrypt(std::span<const std::uint8_t> key);
    void CommitPacket();
    Bytes GetMesssgeData();

private:
    void put(const void* data, std::size_t n);

    std::unique_ptr<std::uint8_t[]> sendBuffer;
    std::int32_t m_offSet = kPrefix;
};

class NetMessageDecoder {
public:
    explicit NetMessageDecoder(std::span<const std::uint8_t> bytes) : msgBuffer(bytes.begin(), bytes.end()) {}

    std::int64_t offSet() const { return m_offSet; }

    // Fixed-width reads never fail: short of the width they yield 0 and still advance.
    std::uint8_t ReadByte() { return ReadData<std::uint8_t>(); }
    std::int8_t ReadSByte() { return ReadData<std::int8_t>(); }
    std::int16_t ReadInt16() { return ReadData<std::int16_t>(); }
    std::uint16_t ReadUInt16() { return ReadData<std::uint16_t>(); }
    std::int32_t ReadInt32() { return ReadData<std::int32_t>(); }
    std::uint32_t ReadUInt32() { return ReadData<std::uint32_t>(); }
    float ReadFloat() { return ReadData<float>(); }
    std::int64_t ReadInt64() { return ReadData<std::int64_t>(); }
    std::uint64_t ReadUInt64() { return ReadData<std::uint64_t>(); }
    double ReadDouble() { return ReadData<double>(); }
    bool ReadBoolean() { return ReadByte() == 1; }

    std::string ReadString(std::int32_t len);
    std::u16string ReadWString(std::int32_t len);
    std::u16string ReadWStringz(std::int32_t len);
    Bytes ReadBuf(std::int32_t n);
    Bytes ReadBuf();

    template <class T>
    static T RawDeserialize(std::span<const std::uint8_t> bytes, std::int64_t position) {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        if (position < 0 || position > static_cast<std::int64_t>(bytes.size()) ||
            bytes.size() - static_cast<std::size_t>(position) < sizeof(T))
            return value;
        std::memcpy(&value, bytes.data() + position, sizeof(T));
        return value;
    }
    template <class T>
    static T RawDeserialize(std::span<const std::uint8_t> bytes) {
        return RawDeserialize<T>(bytes, 0);
    }
    // Fills the record's first n bytes from the array at position; raises, leaving the record as
    // it was, when the array or the record holds fewer.
    template <class T>
    static void RawDeserialize(T& record, std::span<const std::uint8_t> bytes, std::int64_t position, std::int32_t n) {
        static_assert(std::is_trivially_copyable_v<T>);
        msgBuffCopy(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(&record), sizeof(T)), bytes, position, n);
    }
    // Copies n bytes of the array from position to the start of the destination; raises, copying
    // nothing, when either holds fewer.
    static void msgBuffCopy(std::span<std::uint8_t> destination, std::span<const std::uint8_t> bytes,
                            std::int64_t position, std::int32_t n);
    template <class T>
    void ReadData(T& record, std::int32_t n) {
        RawDeserialize(record, msgBuffer, m_offSet, n);
        m_offSet += n > 0 ? n : 0;
    }
    template <class T>
    T ReadData() {
        const T v = RawDeserialize<T>(msgBuffer, m_offSet);
        m_offSet += static_cast<std::int64_t>(sizeof(T));
        return v;
    }
    template <class T>
    std::vector<T> ReadArray() {
        const std::int32_t n = ReadInt32();
        std::vector<T> out;
        for (std::int32_t i = 0; i < n && m_offSet < static_cast<std::int64_t>(msgBuffer.size()); ++i)
            out.push_back(ReadData<T>());
        return out;
    }

private:
    std::int64_t remaining() const { return static_cast<std::int64_t>(msgBuffer.size()) - m_offSet; }

    std::int64_t m_offSet = 0;
    Bytes msgBuffer;
};

class NetMessageData {
public:
    static constexpr std::size_t MAX_DATANUM = 255;

    virtual ~NetMessageData() = default;

    void Append(NetValue value) { m_arrData.push_back(std::move(value)); }
    std::size_t DataNum() const { return m_arrData.size(); }
    void GetStart() { getIndex = 0; }
    // Empty (monostate) past the end.
    const NetValue& GetData(std::size_t i) const;
    const NetValue& GetData();
    std::uint8_t GetByte();
    bool GetBoolean();
    std::int32_t GetInt();
    std::optional<Bytes> GetByteArray();
    std::string GetString();
    NetValue PopData();

    virtual void OnEncode(NetMessageEncoder& encoder) const;
    virtual void OnDecode(NetMessageDecoder& decoder);

    // A memory stream made with the data; no operation uses it.
    Bytes mstream;

private:
    std::vector<NetValue> m_arrData;
    std::int32_t getIndex = 0;
};

class NetMessageObject {
public:
    NetMessageObject() : msgData(std::make_shared<NetMessageData>()) {}
    virtual ~NetMessageObject() = default;

    virtual std::uint8_t GetMessageType() const { return msgType; }
    virtual void OnDecode(NetMessageDecoder& decoder);
    virtual void OnEncode(NetMessageEncoder& encoder);

    std::uint32_t Type() const { return msgType; }
    NetMessageData& Data() { return GetMessageData(); }
    NetMessageData& GetMessageData() {
        if (!msgData) msgData = std::make_shared<NetMessageData>();
        return *msgData;
    }
    void SetMessageData(std::shared_ptr<NetMessageData> data) { msgData = std::move(data); }

    std::uint8_t signature = 0;
    std::int32_t sendPacketId = 0;
    std::int32_t recvPacketId = 0;
    std::uint8_t channelId = 0;
    std::uint8_t machineId = 0;
    std::uint8_t msgType = 0;

private:
    std::shared_ptr<NetMessageData> msgData;
};

// The frame of one message: encode, scramble with the key, then the length prefix.
Bytes EncodeFrame(NetMessageObject& message, std::span<const std::uint8_t> key);

}  // namespace battle::netmsg
