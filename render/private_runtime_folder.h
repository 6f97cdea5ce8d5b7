// Qt keeps its runtime files (sockets, locks) in XDG_RUNTIME_DIR and warns on
// standard error when that is not set (a root shell, a cron job, a container)
// or is a folder it refuses: not a folder of this user's, or open to others
// (the sudo case). The drawing program then gives Qt a folder of its own,
// mode 0700, for as long as it runs, however it ends: by returning from main,
// or by SIGTERM (the death signal when boltcheck ends), SIGINT, SIGHUP or
// SIGPIPE, after which it still ends by that signal.
#pragma once

namespace bolt::render {

class PrivateRuntimeFolder {
public:
    // Sets XDG_RUNTIME_DIR to a new private folder unless it names one Qt
    // takes: a folder (not a link) owned by this user, mode 0700. Made before
    // the QApplication, so that Qt reads the folder that stands. One at a time.
    PrivateRuntimeFolder();
    // Removes the folder made, with whatever Qt left in it.
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

private:
    bool made_ = false; // false when the user's folder is used
};

} // namespace bolt::render
