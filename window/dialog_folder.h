// Where the window's file dialogs (the report's, the design's) open: in the
// documents folder at first, the home folder when there is none, and from
// then on in the folder where a file was last saved or opened in this window.
// Nothing of it outlives the window: the program keeps no settings.
#pragma once

#include <QString>

namespace bolt::window {

class DialogFolder {
public:
    // The folder the next dialog opens in.
    QString start() const;

    // Notes the folder of `file`, just chosen in a dialog.
    void used(const QString& file);

private:
    QString last_used_;
};

} // namespace bolt::window
