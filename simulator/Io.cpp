// Digital and analogue I/O.

#include "simulator/Io.h"

#include "simulator/Connection.h"

namespace Vorn::Zentara::StandIn {

namespace {

// Checks the channel before the width, so a group that is both past the end and too wide answers
// INVALID_IO_CHANNEL. Once last is known to be valid and first <= last, first is valid as well.
ErrorCode checkGroup(uint32_t first, uint32_t last) {
    if (last >= IoModel::kDigitalChannels) {
        return ErrorCode::ControllerError_INVALID_IO_CHANNEL;
    }
    // The subtraction runs only when first <= last, so it cannot wrap. For example, 0..31 is 32
    // channels and passes, while 0..32 gives 32 and is refused.
    if (first > last || last - first >= 32) {
        return ErrorCode::ControllerError_INVALID_RANGE_SPECIFIED;
    }
    return ErrorCode::NoError;
}

// Channels first to last (a checked group) of the words `word(n)` gives, the
// first in bit 0.
template <typename Word>
uint32_t gather(uint32_t first, uint32_t last, Word word) {
    uint32_t states = 0;
    for (uint32_t c = first; c <= last; ++c) {
        // Moves bit c % 32 of word c / 32 down to bit c - first. For example, first 40 and last 42
        // read bits 8..10 of word 1 into bits 0..2. A checked group keeps every shift below 32.
        states |= ((word(c / 32) >> (c % 32)) & 1u) << (c - first);
    }
    return states;
}

// Channel `channel` (a checked one) of `words`.
void setBit(std::array<uint32_t, IoModel::kWords> &words, uint32_t channel, bool state) {
    // The caller has already checked the channel, so channel / 32 is below kWords and the array
    // index needs no check of its own.
    const uint32_t mask = 1u << (channel % 32);
    uint32_t &word = words[channel / 32];
    word = state ? (word | mask) : (word & ~mask);
}

} // namespace

ErrorCode IoModel::readBit(const Words &words, uint32_t channel, bool &state) const {
    // The channel is checked before the lock is taken, since kDigitalChannels is a constant. A bad
    // channel leaves `state` as the caller passed it.
    if (channel >= kDigitalChannels) {
        return ErrorCode::ControllerError_INVALID_IO_CHANNEL;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    state = ((words[channel / 32] >> (channel % 32)) & 1u) != 0;
    return ErrorCode::NoError;
}

ErrorCode IoModel::writeBit(Words &words, uint32_t channel, bool state) {
    // A bad channel returns before anything is written, so the words are unchanged on error.
    if (channel >= kDigitalChannels) {
        return ErrorCode::ControllerError_INVALID_IO_CHANNEL;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    setBit(words, channel, state);
    return ErrorCode::NoError;
}

ErrorCode IoModel::readAnalogue(const Analogue &values, uint32_t channel, int32_t &value) const {
    if (channel >= kAnalogueChannels) {
        return ErrorCode::ControllerError_INVALID_IO_CHANNEL;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    value = values[channel];
    return ErrorCode::NoError;
}

ErrorCode IoModel::writeAnalogue(Analogue &values, uint32_t channel, int32_t value) {
    if (channel >= kAnalogueChannels) {
        return ErrorCode::ControllerError_INVALID_IO_CHANNEL;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    values[channel] = value;
    return ErrorCode::NoError;
}

ErrorCode IoModel::input(uint32_t channel, bool &state) const {
    if (channel >= kDigitalChannels) {
        return ErrorCode::ControllerError_INVALID_IO_CHANNEL;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Reads the raw bit XOR the inversion bit. A raw 1 on an inverted channel therefore reads 0.
    state = ((inputWordLocked(channel / 32) >> (channel % 32)) & 1u) != 0;
    return ErrorCode::NoError;
}

ErrorCode IoModel::inputs(uint32_t first, uint32_t last, uint32_t &states) const {
    if (ErrorCode e = checkGroup(first, last); e != ErrorCode::NoError) {
        return e;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // The lambda runs inside gather while the lock is held, so inputWordLocked sees all bits of
    // the group from one moment.
    states = gather(first, last, [this](uint32_t w) { return inputWordLocked(w); });
    return ErrorCode::NoError;
}

uint32_t IoModel::inputWord(uint32_t word) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // inputWordLocked indexes without a check, so a word past the end is answered with 0 here
    // rather than with an error.
    return word < kWords ? inputWordLocked(word) : 0;
}

ErrorCode IoModel::outputs(uint32_t first, uint32_t last, uint32_t &states) const {
    if (ErrorCode e = checkGroup(first, last); e != ErrorCode::NoError) {
        return e;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    states = gather(first, last, [this](uint32_t w) { return m_outputs[w]; });
    return ErrorCode::NoError;
}

uint32_t IoModel::outputWord(uint32_t word) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Outputs are not inverted. The stored word is returned as it was set.
    return word < kWords ? m_outputs[word] : 0;
}

ErrorCode IoModel::setOutputs(uint32_t first, uint32_t last, uint32_t states) {
    if (ErrorCode e = checkGroup(first, last); e != ErrorCode::NoError) {
        return e;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the low last - first + 1 bits of `states` are used; higher bits are ignored. For
    // example, 4..6 with states 0b101 turns 4 and 6 on and 5 off. The whole group is written under
    // one lock, so no reader sees it half done.
    for (uint32_t c = first; c <= last; ++c) {
        setBit(m_outputs, c, ((states >> (c - first)) & 1u) != 0);
    }
    return ErrorCode::NoError;
}

// ---- operations ----------------------------------------------------------------


ErrorCode Connection::SetInvertIN(uint32_t channel, bool invert) {
    VZN_ENTER_HERE(channel, invert);
    return io.setInvert(channel, invert);
}
ErrorCode Connection::GetInvertIN(uint32_t channel, bool *invert) {
    VZN_ENTER_HERE(channel);
    return io.inverted(channel, *invert);
}
ErrorCode Connection::GetAIn(uint32_t channel, int32_t *value) {
    VZN_ENTER_HERE(channel);
    return io.analogueInput(channel, *value);
}
ErrorCode Connection::GetAOut(uint32_t channel, int32_t *value) {
    VZN_ENTER_HERE(channel);
    return io.analogueOutput(channel, *value);
}
ErrorCode Connection::SetAOut(uint32_t channel, int32_t value) {
    VZN_ENTER_HERE(channel, value);
    return io.setAnalogueOutput(channel, value);
}
ErrorCode Connection::GetDIn(uint32_t first, uint32_t last, uint32_t *states) {
    VZN_ENTER("GetDIn/1", first, last);
    return io.inputs(first, last, *states);
}
ErrorCode Connection::GetDIn(uint32_t channel, bool *state) {
    VZN_ENTER("GetDIn/2", channel);
    return io.input(channel, *state);
}
// Always NoError. It is word 0, meaning channels 0..31 with inversion applied, the same as
// GetDIn(0, 31).
ErrorCode Connection::GetDIn32(uint32_t *states) {
    VZN_ENTER_HERE();
    *states = io.inputWord(0);
    return ErrorCode::NoError;
}
ErrorCode Connection::GetDOut(uint32_t first, uint32_t last, uint32_t *states) {
    VZN_ENTER("GetDOut/1", first, last);
    return io.outputs(first, last, *states);
}
ErrorCode Connection::GetDOut(uint32_t channel, bool *state) {
    VZN_ENTER("GetDOut/2", channel);
    return io.output(channel, *state);
}
ErrorCode Connection::GetDOut32(uint32_t *states) {
    // Always NoError. It is word 0 of the outputs, channels 0..31, as stored.
    VZN_ENTER_HERE();
    *states = io.outputWord(0);
    return ErrorCode::NoError;
}
ErrorCode Connection::SetDOut(uint32_t first, uint32_t last, uint32_t states) {
    VZN_ENTER("SetDOut/1", first, last, states);
    return io.setOutputs(first, last, states);
}
ErrorCode Connection::SetDOut(uint32_t channel, bool state) {
    VZN_ENTER("SetDOut/2", channel, state);
    return io.setOutput(channel, state);
}
ErrorCode Connection::SetDOut32(uint32_t states) {
    VZN_ENTER_HERE(states);
    // Goes through the group path as channels 0..31, exactly 32 wide, so checkGroup always accepts
    // it and every bit of `states` is written.
    return io.setOutputs(0, 31, states);
}

} // namespace Vorn::Zentara::StandIn

// ---- controls for tests --------------------------------------------------------------

using namespace Vorn::Zentara::StandIn;


// The wiring of an input of the newest connection; 0 when there is none or
// the channel does not exist.
VZN_SIM_API int vzn_sim_io_set_input(uint32_t channel, int state) {
    // Returns 1 only when there is a newest connection and the channel is below kDigitalChannels.
    // The new raw state is seen through that channel's inversion.
    Connection *c = newestConnection();
    return c != nullptr && c->io.setRawInput(channel, state != 0) == Vorn::Zentara::Shared::ErrorCode::NoError;
}
VZN_SIM_API int vzn_sim_io_set_analogue_input(uint32_t channel, int32_t value) {
    Connection *c = newestConnection();
    return c != nullptr && c->io.setAnalogueInput(channel, value) == Vorn::Zentara::Shared::ErrorCode::NoError;
}
