/*
 * Tracks the keypad entry as five digit slots plus a count of filled slots. It shows or hides one
 * star per slot and re-judges the forward button after every key. Stars and button are looked up
 * anew on each call.
 */
#include "app/demo/DemoPassword.h"

#include "app/demo/DemoIdentifiers.h"
#include "controls/buttons/GUIButton.h"
#include "controls/images/GUIImage.h"

namespace
{
CGUIImage* Star(CGUICompositeObject* pkScreen, Qe_Int iIndex)
{
    // Star IDs must be consecutive: index 0 is IMG_STAR_1 and index 4 is IMG_STAR_5.
    return Demo::Find<CGUIImage>(pkScreen, static_cast<ObjectHandle_t>(IMG_STAR_1 + iIndex));
}
} // namespace

DemoPassword::DemoPassword(const Qe_Int (&aiCode)[ciDigits]) : DemoBase(), m_iCurrentNumber(0)
{
    for (Qe_Int i = 0; i < ciDigits; ++i)
    {
        m_iRealPassword[i] = aiCode[i];
        m_iCurrentPassword[i] = 0;
    }
}

DemoPassword::~DemoPassword() {}

void DemoPassword::Init()
{
    m_iCurrentNumber = 0;
}

void DemoPassword::ButtonPress(Qe_Int iKey)
{
    if (iKey >= 0 && iKey <= 9)
    {
        if (m_iCurrentNumber < ciDigits)
        {
            m_iCurrentPassword[m_iCurrentNumber] = iKey;
        }
        // Drawn before the count moves, so the star of the new digit's slot shows; a sixth digit
        // is neither stored nor drawn.
        DrawStars();
        if (m_iCurrentNumber < ciDigits)
        {
            ++m_iCurrentNumber;
        }
    }
    else if (iKey == 10)
    {
        // Hidden before the count drops, so the star of the digit being removed goes.
        UnDrawStars();
        if (m_iCurrentNumber > 0)
        {
            --m_iCurrentNumber;
            m_iCurrentPassword[m_iCurrentNumber] = 0;
        }
    }
    else if (iKey == 11)
    {
        CleanPassword();
    }
    // Every key, unknown ones included, re-judges the forward button.
    LetItGo();
}

void DemoPassword::DrawStars()
{
    if (m_iCurrentNumber >= ciDigits)
    {
        return;
    }
    if (CGUIImage* pkStar = Star(Demo::FindScreen(AID_PASSWORD_SCREEN), m_iCurrentNumber))
    {
        pkStar->SetInvisible(false);
    }
}

void DemoPassword::UnDrawStars()
{
    if (m_iCurrentNumber <= 0)
    {
        return;
    }
    if (CGUIImage* pkStar = Star(Demo::FindScreen(AID_PASSWORD_SCREEN), m_iCurrentNumber - 1))
    {
        pkStar->SetInvisible(true);
    }
}

Qe_Bool DemoPassword::IsRight() const
{
    // Fewer than five digits never match, even when they agree so far.
    if (m_iCurrentNumber != ciDigits)
    {
        return false;
    }
    for (Qe_Int i = 0; i < ciDigits; ++i)
    {
        if (m_iCurrentPassword[i] != m_iRealPassword[i])
        {
            return false;
        }
    }
    return true;
}

void DemoPassword::LetItGo()
{
    if (CGUIButton* pkForward = Demo::Find<CGUIButton>(Demo::FindScreen(AID_PASSWORD_SCREEN), BTN_FORWARD))
    {
        pkForward->SetGrayedOut(!IsRight());
    }
}

void DemoPassword::CleanPassword()
{
    CGUICompositeObject* pkScreen = Demo::FindScreen(AID_PASSWORD_SCREEN);
    // Without the screen the entered digits stay too, not only the stars.
    if (pkScreen == nullptr)
    {
        return;
    }
    for (Qe_Int i = 0; i < ciDigits; ++i)
    {
        if (CGUIImage* pkStar = Star(pkScreen, i))
        {
            pkStar->SetInvisible(true);
        }
    }
    m_iCurrentNumber = 0;
    for (Qe_Int& riDigit : m_iCurrentPassword)
    {
        riDigit = 0;
    }
}
