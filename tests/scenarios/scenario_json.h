// A small JSON reader for the scenario checks, and the path syntax that picks a value out of it.
#pragma once
#include <string>
#include <vector>

struct JsonValue {
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    bool boolean = false;
    double number = 0;
    std::string text;               // a string's value; a number's literal as written
    std::vector<JsonValue> items;   // an array's elements, an object's values
    std::vector<std::string> keys;  // an object's keys, in the order of items
};

// Parses a whole JSON document; on an error returns false with a message that gives the offset.
bool parseJson(const std::string& source, JsonValue* out, std::string* error);

// Follows PATH from the root: object fields joined by '.', array elements as [N] (from 0; [-1] is
// the last), and `.length` for the number of elements of an array. "objects[2].kind",
// "tileGrid[3][4]", "sounds.length". On a path that leads nowhere returns false with a message.
bool lookUpPath(const JsonValue& root, const std::string& path, JsonValue* out, std::string* error);

// The value as compact JSON (no whitespace), as the checks print and compare composite values.
std::string compactJson(const JsonValue& v);
