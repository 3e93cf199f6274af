// The brush's colours against the two palettes: a brush grabbed from the spare page keeps the spare
// page's colour numbers, which these bring together with the current palette.
#pragma once

// Remaps every brush colour but Back_color to the current palette's nearest match of its spare-page entry.
void Recolorize_brush();
// Copies the spare page's entries of the colours the brush uses (Back_color aside) into Current_palette.
// The caller has asked "Modify current palette ?" and shows the palette afterwards.
void Get_colors_from_brush();
