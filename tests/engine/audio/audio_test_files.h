/*
 * Makes small WAV files on the fly, so the audio tests need no sound assets. A test writes clips
 * by name and hands the resolver to an audio backend, which turns those names back into paths. The
 * folder lives exactly as long as the object, so the object must outlive each resolver taken from
 * it.
 */
#pragma once
// A unique temporary folder of sound files for one audio test, and a resolver over it.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/audio/audio.h"

class AudioTestFiles {
 public:
  AudioTestFiles() {
    // mkdtemp replaces the six X in place, which is why it gets the string's own writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "zubrolo-audio-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    folder_ = pattern;
  }
  ~AudioTestFiles() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // A copy would share the folder, and the first destructor would delete it under the other
  // object.
  AudioTestFiles(const AudioTestFiles&) = delete;
  AudioTestFiles& operator=(const AudioTestFiles&) = delete;

  /// Writes `clip`.wav: `seconds` of a 440 Hz sine, 16-bit mono at 22050 Hz.
  void write_sine(std::string_view clip, double seconds = 0.2) const {
    constexpr std::uint32_t kRate = 22050;
    // The default 0.2 s gives 4410 samples, or 8820 data bytes.
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::vector<std::int16_t> pcm(samples);
    for (std::uint32_t i = 0; i < samples; ++i)
      pcm[i] = static_cast<std::int16_t>(8000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate));
    const std::uint32_t data_bytes = samples * 2;
    std::ofstream out(file_of(clip), std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of
    // the data header, then the samples. For 8820 data bytes it is 8856.
    put32(out, 36 + data_bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    // Bytes per second, then bytes per sample frame, then bits per sample: all three follow from
    // 16-bit mono and must change together with it.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, data_bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(data_bytes));
  }
  /// Writes `clip`.wav holding text that no decoder accepts.
  void write_garbage(std::string_view clip) const { std::ofstream(file_of(clip)) << "not a sound"; }

  /// Clip "x" is the file x.wav in the folder when it exists.
  [[nodiscard]] engine::ClipResolver resolver() const {
    // The lambda keeps a pointer to this object and looks at the disk on each call, so clips
    // written after the resolver was made are found too.
    return [this](std::string_view clip) -> std::optional<std::filesystem::path> {
      const std::filesystem::path file = file_of(clip);
      if (std::filesystem::exists(file)) return file;
      return std::nullopt;
    };
  }

 private:
  [[nodiscard]] std::filesystem::path file_of(std::string_view clip) const {
    return folder_ / (std::string(clip) + ".wav");
  }
  static void put16(std::ofstream& out, std::uint16_t v) {
    // The low byte goes first whatever the host's byte order, because WAV headers are
    // little-endian; put32 builds on this.
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
  }
  static void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
  }

  std::filesystem::path folder_;
};
