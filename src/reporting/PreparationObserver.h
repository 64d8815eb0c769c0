#pragma once

// Follows a report's preparation: the report window shows the page counter
// and offers to cancel.
class PreparationObserver {
public:
    virtual ~PreparationObserver() = default;
    // Called after each finished page with the number of pages so far.
    virtual void pagePrepared(int pageCount) = 0;
    // Asked after each page; true stops the preparation.
    virtual bool cancelRequested() const { return false; }
};
