// The test, load and save routines of each format, as the format table calls them.
#pragma once

// Gives the routines one common signature, so that pointers to them can fill the same columns of a
// table and be called without knowing the format. The context is passed by pointer only, which is
// why a forward declaration is enough here; code that looks inside it needs the full definition.
// The routines return nothing, so an outcome has to travel through shared state, as the Atari ST
// helpers do with Io_status. File_list.cpp treats a table entry with a null Save as a format that
// cannot be written.
struct Transfer_context;

void Test_GIF(Transfer_context *context);
void Load_GIF(Transfer_context *context);
void Save_GIF(Transfer_context *context);

void Test_PNG(Transfer_context *context);
void Load_PNG(Transfer_context *context);
void Save_PNG(Transfer_context *context);

void Test_PKM(Transfer_context *context);
void Load_PKM(Transfer_context *context);
void Save_PKM(Transfer_context *context);

void Test_PCX(Transfer_context *context);
void Load_PCX(Transfer_context *context);
void Save_PCX(Transfer_context *context);

void Test_LBM(Transfer_context *context);
void Load_LBM(Transfer_context *context);
void Save_LBM(Transfer_context *context);

void Test_PI1(Transfer_context *context);
void Load_PI1(Transfer_context *context);
void Save_PI1(Transfer_context *context);

void Test_PC1(Transfer_context *context);
void Load_PC1(Transfer_context *context);
void Save_PC1(Transfer_context *context);

void Test_NEO(Transfer_context *context);
void Load_NEO(Transfer_context *context);
void Save_NEO(Transfer_context *context);

void Test_C64(Transfer_context *context);
void Load_C64(Transfer_context *context);
void Save_C64(Transfer_context *context);

// Save alone is declared for this one, so code that goes through the formats must not assume all
// three routines exist for each.
void Save_CPC(Transfer_context *context);

void Test_BMP(Transfer_context *context);
void Load_BMP(Transfer_context *context);
void Save_BMP(Transfer_context *context);

void Test_IMG(Transfer_context *context);
void Load_IMG(Transfer_context *context);
void Save_IMG(Transfer_context *context);

void Test_SCx(Transfer_context *context);
void Load_SCx(Transfer_context *context);
void Save_SCx(Transfer_context *context);

void Test_CEL(Transfer_context *context);
void Load_CEL(Transfer_context *context);
void Save_CEL(Transfer_context *context);

void Test_KCF(Transfer_context *context);
void Load_KCF(Transfer_context *context);
void Save_KCF(Transfer_context *context);

void Test_PAL(Transfer_context *context);
void Load_PAL(Transfer_context *context);
void Save_PAL(Transfer_context *context);
