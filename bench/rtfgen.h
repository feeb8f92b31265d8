#pragma once

#include "richtext/rtfdocument.h"

// Generated documents for the rich-text benchmarks.

// A document of n paragraphs with mixed formatting: fonts, sizes, bold,
// italic, colours, alignments, indents, tab stops, bullets and characters
// beyond Windows-1252.
torval::richtext::Document mixedParagraphs(int n);
// Such a document whose RTF from our writer is about `bytes` long.
torval::richtext::Document mixedDocument(qsizetype bytes);
