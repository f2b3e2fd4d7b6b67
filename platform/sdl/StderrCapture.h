#pragma once
// Standard error caught for a while: some libraries write their own lines when they fail (Xlib
// writes the display's refusal before SDL reports the same failure), and the game names the
// failure once itself, with what they wrote in its line. Main thread only, for short calls only:
// what another thread writes meanwhile is caught too, and given back by Restore.
#include <string>

class StderrCapture {
public:
    StderrCapture();   // from here on, standard error goes to a temporary file
    ~StderrCapture();  // restores standard error and passes on what was caught, unless Take took it
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Restores standard error and returns what was caught, which is then not passed on.
    std::string Take();

private:
    std::string Restore();

    int m_nSaved = -1;
    int m_nFile = -1;
};
