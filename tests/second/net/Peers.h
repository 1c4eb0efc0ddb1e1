// The servers' side of the framework's two socket protocols, written from their descriptions alone: a test that
// passes shows that the client speaks them, not that it agrees with itself. Bytes are held in strings.
#pragma once

#include <zlib.h>

#include <array>
#include <numeric>
#include <stdexcept>
#include <string>

#include "tests/support/Loopback.h"

namespace Testing {

inline std::string BigEndian16(size_t value) {
    return {static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF)};
}

// Both directions carry a 16-bit big-endian length and then the payload.
inline std::string Frame16(std::string_view payload) {
    return BigEndian16(payload.size()).append(payload);
}

inline std::string ReceiveFrame16(const Socket& peer) {
    const std::string length = peer.Receive(2);
    if (length.size() < 2) throw std::runtime_error("the client closed the connection");
    return peer.Receive(static_cast<uint8_t>(length[0]) * 256 + static_cast<uint8_t>(length[1]));
}

// The game's scramble of n bytes: the first n mod 10 + 5 of them (at most all) are XORed with the low byte of ~n.
inline std::string GameScrambled(std::string bytes) {
    const size_t n = bytes.size();
    for (size_t i = 0; i < n && i < n % 10 + 5; ++i) bytes[i] = static_cast<char>(bytes[i] ^ ~n);
    return bytes;
}

inline std::string RawDeflated(std::string_view plain) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, plain.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A game reply: the inflated size (0 for a plain body), then the scrambled body.
inline std::string GameReply(std::string_view body) {
    return Frame16(BigEndian16(0) + GameScrambled(std::string(body)));
}
inline std::string CompressedGameReply(std::string_view body, size_t rawSize) {
    return Frame16(BigEndian16(rawSize) + GameScrambled(RawDeflated(body)));
}

inline std::string ReceiveGameMessage(const Socket& peer) {
    return GameScrambled(ReceiveFrame16(peer));
}

// The social cipher: a key schedule over the key's bytes, left out for a key whose length is no multiple of 8, and a
// key stream that starts with i = j = 1 and steps after each byte. Each message starts it afresh.
inline std::string SocialCiphered(std::string bytes, std::string_view key) {
    std::array<uint8_t, 256> s;
    std::iota(s.begin(), s.end(), 0);
    if (!key.empty() && key.size() % 8 == 0) {
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + s[i] + static_cast<uint8_t>(key[i % key.size()])) % 256;
            std::swap(s[i], s[j]);
        }
    }
    int i = 1, j = 1;
    for (char& byte : bytes) {
        std::swap(s[i], s[j]);
        byte = static_cast<char>(byte ^ s[(s[i] + s[j]) % 256]);
        i = (i + 1) % 256;
        j = (j + s[i]) % 256;
    }
    return bytes;
}

inline std::string SocialFrame(std::string_view plain, std::string_view key) {
    return Frame16(SocialCiphered(std::string(plain), key));
}

inline std::string ReceiveSocialMessage(const Socket& peer, std::string_view key) {
    return SocialCiphered(ReceiveFrame16(peer), key);
}

}  // namespace Testing
