// An observer of a general resource: told each time the resource has been (re)loaded.
#ifndef GUIGENERALRESOURCEOBSERVER_H
#define GUIGENERALRESOURCEOBSERVER_H

class CGUIGeneralResourceObserver
{
public:
    virtual void OnResourceChange() = 0;

protected:
    // Observers are not deleted through this interface; the manager never owns them.
    ~CGUIGeneralResourceObserver() {}
};

#endif // GUIGENERALRESOURCEOBSERVER_H
