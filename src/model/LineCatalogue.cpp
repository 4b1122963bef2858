// Loading the menu texts and the line catalogue from the item list.
#include "model/LineCatalogue.h"

namespace tax1989 {

void LoadMenuItems(DataItemReader& reader, MenuItems& menuItems) {
    for (int k = 1; k <= 100; ++k) {
        menuItems.texts[static_cast<std::size_t>(k)] = std::string(reader.nextText());
        if (menuItems.texts[static_cast<std::size_t>(k)] == "END") {
            menuItems.count = static_cast<std::int16_t>(k);
            return;
        }
    }
    menuItems.count = 100;
}

void LoadLineCatalogue(DataItemReader& reader, LineCatalogue& catalogue) {
    for (int i = 0; i < CatalogueRoom; ++i) {
        LineEntry& row = catalogue.rows[static_cast<std::size_t>(i)];
        row.numberText = std::string(reader.nextText());
        row.label = std::string(reader.nextText());
        row.computed = 0;
        if (row.numberText == "END") {
            // The end row keeps both texts as read.
            catalogue.lineCount = static_cast<std::int16_t>(i);
            return;
        }
        if (!row.label.empty() && row.label.front() == '*') {
            row.computed = 1;
            row.label.erase(0, 1);
        }
        if (row.numberText.size() < 4) row.numberText.insert(0, 4 - row.numberText.size(), ' ');
    }
    catalogue.lineCount = CatalogueRoom - 1;
}

}  // namespace tax1989
