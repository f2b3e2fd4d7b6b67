#pragma once
// Points standard output at /dev/null for the object's life, so that programs that play many
// headless games keep the game's diagnostic lines out of their own output. Not thread-safe.
class QuietStdout {
public:
    QuietStdout();
    ~QuietStdout();  // flushes and restores the original standard output
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int m_nSaved = -1;
};
