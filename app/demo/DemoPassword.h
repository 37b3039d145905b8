// The code entry of the coffee-machine demo's password screen. The keypad's keys arrive as numbers:
// 0 to 9 enter that digit (a sixth is ignored), 10 deletes the last digit, 11 clears the entry. One
// star image shows per entered digit, and the screen's forward button is enabled only while exactly
// five digits are entered and they equal the access code the entry was made with.
//
// Without the password screen in the tree the digits are still counted (stars and button are simply
// not found), except that clearing does nothing. Main thread only.
#ifndef DEMOPASSWORD_H
#define DEMOPASSWORD_H

#include "app/demo/DemoBase.h"

class DemoPassword : public DemoBase
{
public:
    static const Qe_Int ciDigits = 5;

    // No digits entered; aiCode holds the access code's five digits (0 to 9), first digit first.
    explicit DemoPassword(const Qe_Int (&aiCode)[ciDigits]);
    ~DemoPassword() override;

    // Forgets the entered digits (the stars stay as they are).
    void Init() override;
    void DeInit() override {}

    // One key of the keypad (0 to 11), then the forward button by the entry.
    void ButtonPress(Qe_Int iKey);
    // Shows the star of the next digit (none with five entered).
    void DrawStars();
    // Hides the star of the last digit (none with none entered).
    void UnDrawStars();
    // The forward button: enabled only while the five entered digits equal the code.
    void LetItGo();
    // Hides all stars and clears the entry; nothing without the password screen.
    void CleanPassword();

    Qe_Int GetCurrentNumber() const { return m_iCurrentNumber; }

private:
    Qe_Bool IsRight() const;

    Qe_Int m_iRealPassword[ciDigits];
    Qe_Int m_iCurrentPassword[ciDigits];
    Qe_Int m_iCurrentNumber;
};

#endif // DEMOPASSWORD_H
