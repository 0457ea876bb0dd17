/*
 * Collects a command's output in a buffer and turns a failed write into a CommandFailure with its
 * exit status. finish() has to be the last call: it flushes first and commits after, so a file
 * takes its name only once its bytes are written.
 */
#include "cli/command_output.hpp"

#include "cli/exit_status.hpp"

namespace tallix {

bool DescriptorBuffer::drain() {
  // After the first error nothing more is written, but the buffer is still emptied, so later
  // output is dropped and error_ keeps the first reason.
  if (error_ == 0)
    error_ = write_all(files_, fd_, pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  // drain() has just made room, so sputc() cannot come back here. An eof argument asks for a flush
  // alone.
  if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

void finish_stream(std::ostream& out, const std::string& name) {
  out.flush();
  if (out) return;
  // Standard output may have another kind of buffer, which keeps no error code to report.
  const auto* descriptor = dynamic_cast<const DescriptorBuffer*>(out.rdbuf());
  if (descriptor != nullptr && descriptor->error() != 0)
    throw CommandFailure(exit_status::io_error, file_reason(name, descriptor->error()));
  throw CommandFailure(exit_status::io_error, name + ": write failed");
}

CommandOutput::CommandOutput(std::ostream& standard_output, FileSystem& files,
                             const std::string& path)
    : standard_output_(standard_output), path_(path) {
  if (path.empty() || path == "-") return;
  file_ = std::make_unique<ReplacementFile>(files);
  if (const int error = file_->create(path))
    throw CommandFailure(exit_status::cannot_create, file_reason(path, error));
  file_buffer_ = std::make_unique<DescriptorBuffer>(files, file_->fd());
  file_stream_ = std::make_unique<std::ostream>(file_buffer_.get());
}

void CommandOutput::finish() {
  if (!file_) return finish_stream(standard_output_, "standard output");
  finish_stream(*file_stream_, path_);
  if (const int error = file_->commit())
    throw CommandFailure(exit_status::io_error, file_reason(path_, error));
}

}  // namespace tallix
