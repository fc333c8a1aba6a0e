// The texts the list-document commands show, kept in one place.
#pragma once

#include <QString>

namespace orvanel::documents::messages {

// Loading and saving list files
inline const QString unableToOpen = QStringLiteral("Orvanel is unable to Open ");
// %1 and %2 are filled by QString::arg in that order; the second begins on its own line.
inline const QString unableToSave = QStringLiteral("Orvanel is unable to Save %1\n%2");
inline const QString openPrompt = QStringLiteral("Select Text List to be Sorted");
inline const QString unsortedBlank = QStringLiteral("The UnSorted List is Blank");
inline const QString sortedBlank = QStringLiteral("The Sorted List is Blank");
inline const QString unsortedSavePrompt = QStringLiteral("Select the Folder and Filename to save the Source List");
inline const QString sortedSavePrompt = QStringLiteral("Select the Folder and Filename to save the Sorted List");
inline const QString unsortedSaveTitle = QStringLiteral("Save Source List As");
inline const QString sortedSaveTitle = QStringLiteral("Save Sorted List As");
inline const QString unsortedSaved = QStringLiteral("Source List Saved");
inline const QString sortedSaved = QStringLiteral("Sorted List Saved");
// Written in the "Name (*.ext)" filter form that Qt file dialogs take.
inline const QString textFileType = QStringLiteral("Text File (*.txt)");

// Copy buttons
inline const QString unsortedCopied = QStringLiteral("UnSorted List has been Copied");
inline const QString sortedCopied = QStringLiteral("Sorted List has been Copied");
inline const QString savedSortedCopied = QStringLiteral("Sorted List Copied");

// Saved lists
inline const QString nothingToSave = QStringLiteral("There is nothing to save");
inline const QString listsSaved = QStringLiteral("Lists Saved to the Database");
inline const QString emptyTitle = QStringLiteral("Empty Database");
inline const QString emptyMessage = QStringLiteral("Do You Want to Remove All Entries from the Database ?");
inline const QString emptyExplanation =
    QStringLiteral("By selecting 'Yes', All the Lists in the Database will be deleted and will not retrievable");
inline const QString cannotEmpty = QStringLiteral("The Database cannot be emptied");
inline const QString emptied = QStringLiteral("The Database has been emptied");
inline const QString deleteTitle = QStringLiteral("Delete List");
// Ends with a space so that whatever text is appended after it reads as the next word;
// retitleMessage below ends the same way.
inline const QString deleteMessage = QStringLiteral("Do You Want to Delete ");
inline const QString deleteExplanation =
    QStringLiteral("By selecting 'Yes', This List will be Removed From the Database.");
inline const QString retitleMessage = QStringLiteral("Do You Want to Change the Title to ");
inline const QString retitleExplanation = QStringLiteral("By selecting 'Yes', The Title will be changed.");
inline const QString untitled = QStringLiteral("Untitled");

// Failures the database reports (each followed by a new line and SQLite's reason)
inline const QString listNotSaved = QStringLiteral("The List could not be saved to the Database");
inline const QString listNotDeleted = QStringLiteral("The List could not be deleted from the Database");
inline const QString titleNotChanged = QStringLiteral("The Title could not be changed");
// CreateTable returns this text on its own, without the file name or SQLite's reason, when making
// the table ends in Busy (SQLITE_BUSY or SQLITE_LOCKED).
inline const QString databaseBusy = QStringLiteral("The Database is in use by another program. Please try again.");
inline const QString listsNotRead = QStringLiteral("The Saved Lists could not be read");
// %1: SQLite's reason
inline const QString databaseDamagedReason = QStringLiteral("The file of saved lists is damaged (%1).");

// What stands where the database file belongs, when it is no file SQLite can
// open (the reason given after the failures above and below)
inline const QString databaseFileMissing = QStringLiteral("the file does not exist");
// notAFile chooses one of these from what stat reports at the path: a folder, a FIFO, a socket, or
// a character or block device. Any other thing that is not a regular file gets databaseIsNoFile. A
// path that does not exist (ENOENT) gets databaseFileMissing, and any other stat error gets the
// system's text.
inline const QString databaseIsFolder = QStringLiteral("it is a folder, not a file");
inline const QString databaseIsPipe = QStringLiteral("it is a pipe, not a file");
inline const QString databaseIsSocket = QStringLiteral("it is a socket, not a file");
inline const QString databaseIsDevice = QStringLiteral("it is a device, not a file");
inline const QString databaseIsNoFile = QStringLiteral("it is not a file");

// What stands in the way of the saved lists' folder (%1: that path)
inline const QString folderPathIsFile = QStringLiteral("%1 is a file, not a folder");
// folderBlockedAt walks the path from the root and reports only the first part that is not a
// folder; a regular file there takes folderPathIsFile. The path is shown with native separators.
inline const QString folderPathIsPipe = QStringLiteral("%1 is a pipe, not a folder");
inline const QString folderPathIsSocket = QStringLiteral("%1 is a socket, not a folder");
inline const QString folderPathIsDevice = QStringLiteral("%1 is a device, not a folder");

// Start-up problems with the database file (%1: the file or folder)
inline const QString databaseFolderCannotBeMade =
    QStringLiteral("The folder for the saved lists cannot be created:\n%1");
// %1 is the file in native separators; %2 is the reason from opening the file or from making the
// table.
inline const QString databaseCannotBeOpened = QStringLiteral("The database of saved lists cannot be opened:\n%1\n%2");
// %2: SQLite's reason
inline const QString databaseUnreadable = QStringLiteral(
    "The file of saved lists is damaged or is not a database:\n%1\n(%2)\n"
    "Only the lists that could be read are shown, and the file is left as it is: "
    "no list is stored in it or deleted from it. Move it away and start Orvanel again to begin a new one.");

} // namespace orvanel::documents::messages
