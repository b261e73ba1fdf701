#pragma once
// The line writer of the import tools: one level per line, appended to text files.
//
//   WriteCSV::Instance()->WriteNewLine(folder, "RZDLevel.txt", line, nullptr);
//
// Every write replaces the file whole (the old lines and the new ones), so a run that stops
// leaves each file as it was before the write or with all of it.
#include <functional>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"

class WriteCSV : public Singleton<WriteCSV> {
  ENGINE_TYPE_NAME("WriteCSV")
 public:
  // Appends `data` and a line end, creating the file; logs "Write Success!!!", then `finished`.
  bool WriteNewLine(const std::string& path, const std::string& name, const std::string& data,
                    const std::function<void()>& finished);
  // The file holds exactly the lines of `data`.
  bool WriteNewFile(const std::string& path, const std::string& name, const std::vector<std::string>& data);
  // Many WriteNewLine calls in one write: the file takes all the lines or none.
  bool AppendLines(const std::string& path, const std::string& name, const std::vector<std::string>& lines);
};

// The lines an operation appends, per file, committed together once the operation has made them
// all, so an operation that stops on bad input writes nothing.
class LineOutput {
 public:
  void Add(const std::string& folder, const std::string& name, std::string line);
  // False (logged) when a folder is missing or a file cannot be written.
  bool Commit();

 private:
  struct File {
    std::string folder;
    std::string name;
    std::vector<std::string> lines;
  };
  std::vector<File> files_;
};
