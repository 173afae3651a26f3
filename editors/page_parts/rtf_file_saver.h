#pragma once
// Saving the text of a rich-edit control that is saved at every change: a failed save
// is shown (IDD_RTFEDIT_DIALOG 1027) once, and again only after a save has succeeded,
// so typing on after a failure does not bring a message per keystroke. And the notices
// that opened or pasted text was cut to what a page keeps (IDD_RTFEDIT_DIALOG 1032),
// and that an opened text's pictures were left out past the memory a text's pictures
// may take (1033).

#include <QString>

#include <functional>

class CRichEditEx;
class RichText;

class RtfFileSaver {
 public:
  // The styled message box: text and style, the pressed button back.
  using Ask = std::function<int(const QString& text, int style)>;

  // Saves the control's content as RTF to path. False when the save failed.
  bool Save(CRichEditEx& edit, const QString& path, const Ask& ask);

 private:
  bool failureShown_ = false;
};

// Tells the user that text was longer than a page keeps and only its beginning was taken.
void TellTextCut(const RtfFileSaver::Ask& ask);
// After text was loaded: tells what of it was left out (RichText::Cut, PicturesLeftOut).
void TellLoadBounds(const RichText& text, const RtfFileSaver::Ask& ask);
