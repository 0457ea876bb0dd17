/*
 * Turns the arguments into one action and an exit status. A usage error, help and version are
 * answered at once, before a directory is changed or a drive mapped. The editor and the commands
 * first go through the directory options and the drive map, and only a command has the standard
 * streams held. A CommandFailure thrown on the way becomes one line on `err` and the status it
 * carries.
 */
#include "cli/run_command_line.hpp"

#include "cli/command_line.hpp"
#include "cli/command_output.hpp"
#include "cli/drive_sources.hpp"
#include "cli/exit_status.hpp"
#include "sys/output_file.hpp"
#include "sys/system_error.hpp"
#include "tallix_version.hpp"

namespace tallix {

int run_command_line(std::span<const std::string> args, FileSystem& files, std::ostream& out,
                     std::ostream& err, const std::function<int(const DriveMap&)>& run_editor) {
  const CommandLine line = parse_command_line(args);
  try {
    switch (line.action) {
      case CommandLine::Action::usage_error:
        err << "tallix: " << line.error << ". Try 'tallix --help' for more information.\n";
        err.flush();
        return exit_status::usage;
      case CommandLine::Action::help:
        out << usage_text;
        finish_stream(out, "standard output");
        return exit_status::success;
      case CommandLine::Action::version:
        out << "tallix " << tallix_version << '\n';
        finish_stream(out, "standard output");
        return exit_status::success;
      case CommandLine::Action::editor:
      case CommandLine::Action::command:
        break;
    }
    // Each change starts from where the one before it ended, so a relative directory is resolved
    // against its predecessor. The first failure ends the run.
    for (const std::string& directory : line.options.values(option::directory))
      if (files.change_directory(directory) != 0) {
        // Windows reports a missing directory as a missing file: say what is missing.
        int error = last_system_error();
        if (error == system_error_code(SystemError::not_found))
          error = system_error_code(SystemError::path_not_found);
        throw CommandFailure(exit_status::no_input, file_reason(directory, error));
      }
    const DriveMap drives = drive_map(files, line.options);
    // The drives are mapped by now, so a CommandFailure from the mapping is reported before the
    // editor starts.
    if (line.action == CommandLine::Action::editor) return run_editor(drives);
    hold_standard_streams(files);
    return line.command->run({files, drives, out, err, line.options, line.operand});
  } catch (const CommandFailure& failure) {
    err << "tallix: " << failure.what() << '\n';
    err.flush();
    return failure.status;
  }
}

}  // namespace tallix
