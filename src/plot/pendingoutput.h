#pragma once

#include <string>

namespace velmora::plot {

// A new file beside OUT that becomes OUT only by commit(): until then an
// existing OUT stays as it was, and a failure leaves nothing behind (the
// destructor removes the file).
class pending_output {
public:
    explicit pending_output(const std::string& out);  // plot_error when OUT's folder takes no file
    ~pending_output();
    pending_output(const pending_output&) = delete;
    pending_output& operator=(const pending_output&) = delete;

    const std::string& path() const { return path_; }

    // Writes text into the file.
    void write(const std::string& text);

    // Renames the file to OUT; plot_error when that fails or the file is empty.
    void commit();

private:
    std::string out_;
    std::string path_;
    bool committed_ = false;
};

}  // namespace velmora::plot
