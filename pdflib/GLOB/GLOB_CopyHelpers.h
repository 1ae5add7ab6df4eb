#pragma once
// Helpers that copy dictionary entries and containers between documents.

#include <string>

#include "GLOB/GLOB_Object.h"

class GLOB_StreamData;

// Copies the source's entry under the key into the target's document
// (shallow within one document) and stores it in the target under that key.
void GLOB_CopyDictEntry(const std::string& key, const GLOB_Object& source, const GLOB_Object& target);
// A new array or dictionary in the source's own document whose elements are
// shallow copies of the source's; an empty handle for anything else.
GLOB_Object GLOB_ShallowCopy(const GLOB_Object& source, bool indirect);
// Whether stream data is empty, judged without decoding: no raw bytes, or at
// most 16 raw bytes with a known decoded length of 0. Longer data counts as
// not empty.
bool GLOB_IsEmptyStream(const GLOB_StreamData& data);
// A deep copy of the value in the default in-memory document in which an
// indirect object met again inside itself (an annotation's /Popup whose
// /Parent leads back) is null, for copies of what a file holds that are kept
// for the session (trap state, undo snapshots). The default document's
// objects are counted handles, and a stream among them holds the document
// itself through its filter entries: a copied cycle would never be freed.
// Objects shared without a cycle are copied once and stay shared.
GLOB_Object GLOB_CopyToDefaultDocWithoutCycles(const GLOB_Object& value);
