#pragma once

#include "board/DriverFault.h"

#include <QString>
#include <QStringList>

// The words that differ between systems: where the driver library belongs, what to do about
// one for the other word size, and what makes a driver's name a path. One source file per
// system implements them; CMake picks the file. German source texts, each translated under
// the context "SystemTexts", in the language the program speaks.
namespace app::systemtexts {

// What the messages call the driver library on this system: „Treiber-DLL“ on Windows, where
// the board brings it as such, „Treiberbibliothek“ elsewhere.
QString driverTerm();

// What they call any library of this system: „DLL“ on Windows, „Bibliothek“ elsewhere.
QString libraryTerm();

// The reason a library of this system built for fileBits cannot be loaded by this
// ownBits-bit program: one sentence.
QString otherBitnessReason(int fileBits, int ownBits);

// What to use instead of a library for the other word size: sentences, naming the panel to
// start where that is another one, and ending with what to start then.
QString otherBitnessAdvice(const board::DriverFault &fault, int fileBits, int ownBits);

// Which of this project's panels a library for that processor fits, where one does: a
// sentence after a blank, or nothing.
QString panelForProcessor(board::Processor processor);

// The reason for a library of this system's kind that the system would not load, though
// nothing in the file shows why: one sentence.
QString notLoadableReason();

// What to do about a library that the system would not load for a reason of its own:
// sentences.
QString notLoadableAdvice(const board::DriverFault &fault);

// Where a bare driver name is looked for, after "wird … gesucht": words.
QString searchedPlaces();

// The folders a bare name was looked for in, one to a line, as a message lists them: all of
// them on Linux; on Windows the program's and the system's, then how many PATH added.
QStringList searchedFolderLines(const QStringList &folders);

// What to do when the library needs another one (fault.dependency) that the system cannot
// find: sentences.
QString dependencyAdvice(const board::DriverFault &fault);

// Where the driver library belongs on this system, and how to name its file instead:
// sentences naming the driver's file and the command-line option; for a file named that is
// not there (FileMissing), first to check its path. A path or the option ends a sentence, on
// a line of its own after two blanks.
QString whereTheDriverBelongs(const board::DriverFault &fault);

// The characters that make a driver file's name a path rather than a bare name for the
// search, as the help names them: "/" on Linux; on Windows "/ oder \".
QString pathSeparators();

// Where the virtual board shows its outputs, for the help: a sentence's first part.
QString virtualBoardPlace();

} // namespace app::systemtexts
