#pragma once
// XCHG_FreebieAboutDialog: the about box of every plug-in of the suite, a
// modal dialog (resource 20000) that shows one picture and the plug-in's
// version ("Ostravel Version" and the version text, item 20010). The
// picture is loaded each time the box opens and kept until the next opening
// or the box's end, so an about box never holds more than one.

#include "XCHG/XCHG_Dialog.h"

#include <cstdint>

class XCHG_FreebieAboutDialog : public XCHG_Dialog
{
public:
    XCHG_FreebieAboutDialog() = default;
    // Deletes the picture.
    ~XCHG_FreebieAboutDialog() override;

    // The picture resource to show; also the identifier of the item showing it.
    void SetBitmapID(std::uint16_t id) { m_BitmapId = id; }
    std::uint16_t GetBitmapID() const { return m_BitmapId; }
    HBITMAP GetBitmap() const { return m_Bitmap; }

    // Runs the box modally (ShowModal).
    void Show() override;
    // From the resource module, else once more from the plug-in's own module;
    // the dialog's result.
    INT_PTR ShowModal();
    void OnCreated() override;
    void OnMouseDown(int x, int y, void* event) override;
    // Enter and Escape (OK and Cancel) close the box, as a click does.
    void OnCommand(int item, int code) override;

    static constexpr unsigned kDialogId = 20000;
    static constexpr int kVersionItem = 20010;
    static constexpr unsigned kVersionString = 20019;

private:
    std::uint16_t m_BitmapId = 20015;
    HBITMAP m_Bitmap = nullptr;
};
