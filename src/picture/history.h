// The page histories: closed rings of pages, older states one way, undone states the other.
#pragma once
#include "picture/page_records.h"

extern Page_history Main_history;
extern Page_history Spare_history;

// Replaces whatever h held with one empty one-layer page linked to itself.
bool Init_history(Page_history *h);
// Frees every page of h; h is left empty.
void Free_history(Page_history *h);
void History_step_older(Page_history *h);
void History_step_newer(Page_history *h);
// Removes current.newer (the oldest state, or the first undone one); never the current page.
void Drop_oldest_page(Page_history *h);
void Trim_history(Page_history *h, dword n);
// Removes the current page; the older one becomes current. Nothing when h holds one page.
void Drop_current_page(Page_history *h);
// Fills the page's slots (masked layers new, the others shared with h.current) and makes it current,
// dropping the oldest page when h is full. When a layer buffer cannot be had, every slot taken is
// released and false is returned with h untouched; the page stays the caller's.
bool Push_page(Picture_page *page, Page_history *h, dword mask);
// Both histories to at most n + 1 pages.
void Trim_histories(dword n);
// The largest page count a history keeps under the current settings.
dword History_limit();
// Bit i of a visibility or backup mask; indexes of 32 and above are never set.
inline bool Mask_bit(dword mask, int i) {
    return i >= 0 && i < 32 && ((mask >> i) & 1u);
}
