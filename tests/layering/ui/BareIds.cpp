// Passes control and string ids as bare numbers to calls, a case label and a comparison, without
// named constants.
void Texts(Controls& items, Window& window, Button& button) {
    items.SetText(1019, FormatString(Str(109), total));
    window.Items().Enable(1048, false);
    button.Attach(window.Items(), 1015, surfaces);
    Bind(buttonBrowse, 1052);
    const std::string_view about = LoadResourceString(101, language);
    switch (id) {
        case 1022:
            break;
    }
    if (id >= 101) return;
}
