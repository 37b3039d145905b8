// The click behaviour of an expanding section's headline button: it collapses or expands the section
// and consumes the click, so the check box never toggles on its own (its state follows the section).
#ifndef GUIEXPANDINGCOMPOSITEBEHAVIOUR_H
#define GUIEXPANDINGCOMPOSITEBEHAVIOUR_H

#include "core/GUIBehaviourDecorator.h"

class CGUIExpandingCompositeBehaviour : public CGUIBehaviourDecorator
{
public:
    CGUIExpandingCompositeBehaviour() {}
    ~CGUIExpandingCompositeBehaviour() override {}

    CGUIBehaviourDecorator* Clone() const override;
    // Expands or collapses the button's parent when that is an expanding section; always true.
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;

private:
    CGUIExpandingCompositeBehaviour(const CGUIExpandingCompositeBehaviour& kOther) : CGUIBehaviourDecorator(kOther) {}
    CGUIExpandingCompositeBehaviour& operator=(const CGUIExpandingCompositeBehaviour&) = delete;
};

#endif // GUIEXPANDINGCOMPOSITEBEHAVIOUR_H
