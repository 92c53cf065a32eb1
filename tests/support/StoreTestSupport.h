#pragma once
// Helpers for the stored-progress tests: files as bytes, a second connection to a store file,
// and a child process for what must happen in another process: another copy of the game, a
// kill, a file-size limit, or a user that file permissions apply to (the tests may run as
// root, which permissions do not stop).

#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace test {

// "k12": built in two steps, as g++ 12 at -O3 warns falsely about "k" + std::to_string(n).
inline std::string numbered(std::string_view prefix, int n) {
  std::string key(prefix);
  key += std::to_string(n);
  return key;
}

inline std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A second connection to the file, as another process (or a crashed run's successor) sees it.
class RawDatabase {
public:
  explicit RawDatabase(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK)
      throw std::runtime_error("open " + file.string());
  }
  ~RawDatabase() { sqlite3_close_v2(db_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  void exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      std::string text = message ? message : "?";
      sqlite3_free(message);
      throw std::runtime_error(sql + ": " + text);
    }
  }
  // The first column of the first row, as text ("" when there is none).
  std::string value(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
      throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    std::string result;
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(statement, 0);
      if (text) result = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(statement);
    return result;
  }
  int count() { return std::stoi(value("SELECT count(*) FROM prefs")); }
  // Leaves the WAL as it is when this connection closes, as a killed process does.
  void noCheckpointOnClose() {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }

private:
  sqlite3* db_ = nullptr;
};

// The user a child runs as when the test runs as root.
constexpr uid_t kTestUser = 65534; // nobody

// Gives a directory tree to that user, so that a child running as it owns its files.
inline void giveToTestUser(const std::filesystem::path& root) {
  if (::geteuid() != 0) return;
  const auto give = [](const std::filesystem::path& p) {
    if (::lchown(p.c_str(), kTestUser, kTestUser) != 0)
      throw std::runtime_error("chown " + p.string());
  };
  give(root);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    give(entry.path());
}

struct ChildResult {
  int status = -1; // as waitpid gives it
  std::string out; // what the child wrote to its `out`
};

struct RunningChild {
  pid_t pid = -1;
  int out = -1; // read end of the child's output
};

// Starts body in a forked child. With unprivileged, a child of a root test runs as
// kTestUser, so that file permissions stop it. The parent must have no store open (a store
// runs a thread, which a child would not have) and must fork from one thread only.
inline RunningChild startChild(const std::function<void(std::string& out)>& body,
                               bool unprivileged = false) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork");
  if (child == 0) {
    ::close(fds[0]);
    std::string out;
    if (unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kTestUser) != 0 || ::setuid(kTestUser) != 0))
      out = "cannot change user\n";
    else
      try {
        body(out);
      } catch (const std::exception& e) {
        out += std::string("exception: ") + e.what() + "\n";
      }
    for (std::size_t done = 0; done < out.size();) {
      const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  return {child, fds[0]};
}

// Waits for the child and returns what it wrote.
inline ChildResult finish(RunningChild child) {
  ChildResult result;
  char buffer[4096];
  for (ssize_t n; (n = ::read(child.out, buffer, sizeof buffer)) > 0;)
    result.out.append(buffer, static_cast<std::size_t>(n));
  ::close(child.out);
  ::waitpid(child.pid, &result.status, 0);
  return result;
}

inline ChildResult inChild(const std::function<void(std::string& out)>& body,
                           bool unprivileged = false) {
  return finish(startChild(body, unprivileged));
}

} // namespace test
