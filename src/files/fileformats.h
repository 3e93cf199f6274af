// The test, load and save routines of each format, as the format table calls them.
#pragma once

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
