#pragma once
// What the installed set of controller types (the edition) changes in the program.

#include "app/message_text.hpp"

#include <deque>
#include <optional>
#include <string>

class importer;

enum class edition { lavo, vazo, nolt, skel, general };

// Tests in the order lavo, vazo, nolt, skel.
edition current_edition();

// Document extension with its dot: ".oxl", ".oxp", ".oxn", ".oxs" or ".oxf".
std::wstring edition_extension();
// The open and save dialogs' filter: the edition's files, FLASH images, both.
const std::wstring& edition_file_filter();
// The open dialog's filter: the edition's filter with one entry per importer of another extension
// before the last entry, all supported files, which takes their extensions too.
std::wstring open_file_filter(const std::deque<const importer*>& importers);

// The help file beside the program; empty in the editions nolt and vazo.
std::wstring help_file();

// Resource id of a document window (its menu): 130 lavo, 149 vazo, 148 skel, else 129.
unsigned document_resource_id();

// The exchange-parameter dialog: 210 lavo, 211 skel (only from the document), else 201.
unsigned params_dialog_id(bool from_document);

// nolt, vazo, lavo and skel caption their questions with the command's verb.
bool is_special_edition();

// What the program does at start without a document on the command line.
struct start_variant {
    std::optional<msg> caption_message; // none: the caption stays
    std::wstring new_type;              // the controller type of a new document; empty: none
};
start_variant edition_start_variant();
