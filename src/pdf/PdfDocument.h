// The sheets of printouts as one PDF document, drawn by the cairo library, which is loaded only when a PDF is made.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/PrinterPages.h"

namespace tax1989 {

// The document's own description, in UTF-8; a byte that is not valid UTF-8
// (a name from an older system) shows as its code page 437 character.
struct PdfDescription {
    std::string title;
    std::string creator;
};

// The library is missing or failed for another reason than the writer.
class PdfFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One PDF document, US Letter portrait, a page for each sheet added, each
// character in its cell of the printer's grid, in an embedded monospaced
// font; a character the font lacks is drawn as '?'. Each line is one run of
// text. The document goes to `write` when it is finished, its small objects
// packed into compressed object streams by the qpdf library; without that
// library it goes a piece at a time as pages are added. False from `write`
// stops the document. PdfFailure when the library cannot be loaded or fails itself,
// and ("no font for the PDF: ...") when no installed font draws every
// character of code page 437.
class PdfDocument {
public:
    explicit PdfDocument(std::function<bool(std::string_view)> write);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void addPage(const PrinterPage& page);
    // Writes the rest of the document; false when `write` refused a piece.
    bool finish(const PdfDescription& description);

private:
    struct Drawing;
    std::unique_ptr<Drawing> drawing_;
};

}  // namespace tax1989
