/*
 * Exercises replace_whole against a real file system, checking both what it returns and what is
 * left on disk. Each test gets its own new folder under /tmp, removed afterwards, so a count of
 * the entries there shows whether a part file stayed behind. The result tests false on success;
 * otherwise it holds a kind and, for CannotWrite, the system's error text.
 */
#include "files/whole_file.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using bolt::files::replace_whole;
using bolt::files::WriteFailure;

class WholeFile : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/whole-file-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // Nothing but the named files: no part file is left behind.
    std::size_t files_in_folder() const {
        // Counts every entry, links and folders too, but not "." and ".."; the {} is the end
        // iterator.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {}));
    }

    fs::path folder_;
};

TEST_F(WholeFile, WritesANewFileAndReplacesAnOldOneKeepingItsMode) {
    const std::string report = path("r.pdf");
    EXPECT_FALSE(replace_whole(report, "first"));
    EXPECT_EQ(read(report), "first");

    ::chmod(report.c_str(), 0640);
    EXPECT_FALSE(replace_whole(report, std::string(100000, 'x')));
    EXPECT_EQ(read(report), std::string(100000, 'x'));
    struct stat seen {};
    ASSERT_EQ(::stat(report.c_str(), &seen), 0);
    // The mask drops the file type bits of st_mode and keeps the permission bits with setuid,
    // setgid and sticky.
    EXPECT_EQ(seen.st_mode & 07777, 0640u);
    EXPECT_EQ(files_in_folder(), 1u);
}

// A name as long as a file name may be is written, new and replaced alike.
TEST_F(WholeFile, ANameOfTheLongestLengthIsWritten) {
    // 251 + 4 = 255 bytes, the usual NAME_MAX, so a part file named by adding to this name would
    // be too long to create.
    const std::string longest = path(std::string(251, 'a') + ".pdf");
    EXPECT_FALSE(replace_whole(longest, "first"));
    EXPECT_FALSE(replace_whole(longest, "second"));
    EXPECT_EQ(read(longest), "second");
    EXPECT_EQ(files_in_folder(), 1u);
}

TEST_F(WholeFile, ReplacesWhatALinkPointsAtAndKeepsTheLink) {
    write(path("target.html"), "old");
    // The target is relative, so it resolves from the link's own folder and not from the working
    // directory.
    fs::create_symlink("target.html", path("link.html"));
    EXPECT_FALSE(replace_whole(path("link.html"), "new"));
    EXPECT_TRUE(fs::is_symlink(path("link.html")));
    EXPECT_EQ(read(path("target.html")), "new");
}

TEST_F(WholeFile, RefusesWhatIsNotARegularFileAndLeavesIt) {
    fs::create_directory(path("folder.pdf"));
    ASSERT_EQ(::mkfifo(path("fifo.pdf").c_str(), 0600), 0);
    // Each link names the other, so following them never reaches a file.
    fs::create_symlink("loop-b", path("loop-a"));
    fs::create_symlink("loop-a", path("loop-b"));
    for (const char* name : {"folder.pdf", "fifo.pdf", "loop-a", "/dev/null"}) {
        const std::string named = name[0] == '/' ? name : path(name);
        const auto failure = replace_whole(named, "report");
        ASSERT_TRUE(failure) << name;
        EXPECT_EQ(failure->kind, WriteFailure::Kind::NotAPlainFile) << name;
    }
    EXPECT_TRUE(fs::is_directory(path("folder.pdf")));
    EXPECT_TRUE(fs::is_fifo(path("fifo.pdf")));
}

TEST_F(WholeFile, AMissingFolderIsTheSystemsReason) {
    const auto failure = replace_whole(path("no-such-folder/r.pdf"), "report");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, WriteFailure::Kind::CannotWrite);
    EXPECT_EQ(failure->reason, "No such file or directory");
}

// A file-size limit makes the system refuse the write part of the way in, as
// a filling disk does: the old file must survive it whole, with no part file
// beside it. The limit is set in a child so that the test runner keeps its own.
TEST_F(WholeFile, AWriteThatComesUpShortLeavesTheOldFileUntouched) {
    const std::string report = path("r.pdf");
    write(report, "the good report");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ kills the process; once ignored, the write past the limit fails with
        // EFBIG, "File too large".
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto failure = replace_whole(report, std::string(100000, 'x'));
        const bool told = failure && failure->kind == WriteFailure::Kind::CannotWrite &&
                          failure->reason == "File too large";
        // Leaves without returning to the test runner: running TearDown here would delete the
        // folder the parent still has to read.
        std::_Exit(told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit status exists only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure was not reported with the system's reason";
    EXPECT_EQ(read(report), "the good report");
    EXPECT_EQ(files_in_folder(), 1u);
}

} // namespace
