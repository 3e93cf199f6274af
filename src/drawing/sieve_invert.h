// The sieve pattern turned inside out: the cells that let pixels through stop them, and the others let
// them through.
#pragma once

// Inverts every cell inside Sieve_width x Sieve_height; the cells outside the used part stay.
void Invert_sieve();
