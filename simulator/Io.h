#pragma once

// Digital and analogue I/O of one connection.
//
// kDigitalChannels digital inputs and outputs, held as words of 32 channels
// (channel n is bit n % 32 of word n / 32), and kAnalogueChannels analogue
// inputs and outputs of int32 values. An input reads as its raw state (set by
// the tests' control surface, as wiring would) with the channel's inversion
// applied. A group of channels is given by its first and last channel, at
// most 32 of them, the first in bit 0. A channel beyond the last answers
// ControllerError_INVALID_IO_CHANNEL, a group that is reversed or wider than
// 32 channels ControllerError_INVALID_RANGE_SPECIFIED.
//
// Every member may be called from any thread, also with the interpreter lock
// held: the model's mutex is held only briefly and nothing here waits or
// calls out.

#include <array>
#include <cstdint>
#include <mutex>

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

class IoModel {
public:
    static constexpr uint32_t kDigitalChannels = 1024;
    static constexpr uint32_t kWords = kDigitalChannels / 32;
    static constexpr uint32_t kAnalogueChannels = 64;

    // Digital inputs, inversion applied.
    Shared::ErrorCode input(uint32_t channel, bool &state) const;
    Shared::ErrorCode inputs(uint32_t first, uint32_t last, uint32_t &states) const;
    // Channels 32 * word to 32 * word + 31; 0 for a word beyond the last.
    uint32_t inputWord(uint32_t word) const;
    // The raw state, as wired.
    Shared::ErrorCode setRawInput(uint32_t channel, bool state) { return writeBit(m_rawInputs, channel, state); }
    Shared::ErrorCode setInvert(uint32_t channel, bool invert) { return writeBit(m_invert, channel, invert); }
    Shared::ErrorCode inverted(uint32_t channel, bool &invert) const { return readBit(m_invert, channel, invert); }

    // Digital outputs.
    Shared::ErrorCode output(uint32_t channel, bool &state) const { return readBit(m_outputs, channel, state); }
    Shared::ErrorCode outputs(uint32_t first, uint32_t last, uint32_t &states) const;
    uint32_t outputWord(uint32_t word) const;
    Shared::ErrorCode setOutput(uint32_t channel, bool state) { return writeBit(m_outputs, channel, state); }
    Shared::ErrorCode setOutputs(uint32_t first, uint32_t last, uint32_t states);

    // Analogue inputs and outputs.
    Shared::ErrorCode analogueInput(uint32_t channel, int32_t &value) const {
        return readAnalogue(m_analogueInputs, channel, value);
    }
    Shared::ErrorCode setAnalogueInput(uint32_t channel, int32_t value) {
        return writeAnalogue(m_analogueInputs, channel, value);
    }
    Shared::ErrorCode analogueOutput(uint32_t channel, int32_t &value) const {
        return readAnalogue(m_analogueOutputs, channel, value);
    }
    Shared::ErrorCode setAnalogueOutput(uint32_t channel, int32_t value) {
        return writeAnalogue(m_analogueOutputs, channel, value);
    }

private:
    using Words = std::array<uint32_t, kWords>;
    using Analogue = std::array<int32_t, kAnalogueChannels>;

    // Each takes the mutex.
    uint32_t inputWordLocked(uint32_t word) const { return m_rawInputs[word] ^ m_invert[word]; }
    Shared::ErrorCode readBit(const Words &words, uint32_t channel, bool &state) const;
    Shared::ErrorCode writeBit(Words &words, uint32_t channel, bool state);
    Shared::ErrorCode readAnalogue(const Analogue &values, uint32_t channel, int32_t &value) const;
    Shared::ErrorCode writeAnalogue(Analogue &values, uint32_t channel, int32_t value);

    mutable std::mutex m_mutex;
    Words m_rawInputs{};
    Words m_invert{};
    Words m_outputs{};
    Analogue m_analogueInputs{};
    Analogue m_analogueOutputs{};
};

} // namespace Vorn::Zentara::StandIn
