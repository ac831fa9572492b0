/*
 * Turns a run record's JSON text into a tree of display lines in English or Japanese. RecordTree
 * parses the text without exceptions and builds a fixed run summary, then one node for each known
 * part present. The helpers below flatten step visits, attempts, library calls and arbitrary
 * nested values, and ordered_json keeps members in the record's own order. Missing fields become
 * empty text and lines with empty values are dropped, so a sparse record still gives a tree.
 */
#include "core/records/RecordDetail.h"

#include <nlohmann/json.hpp>

#include "core/records/RecordTexts.h"
#include "core/records/RunRecordFormat.h"

namespace tovme {

namespace {

using Json = nlohmann::ordered_json;

bool ja(Language language) {
    return language == Language::Japanese;
}

// A value as a short text: strings without quotes, null as empty.
std::string plain(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    // Other scalars and structures are dumped compactly on one line; invalid UTF-8 is replaced
    // rather than thrown, so a damaged string cannot stop the tree.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string field(const Json& doc, const char* name) {
    const auto it = doc.find(name);
    // A missing field gives empty text, which the line and join helpers then skip.
    return it == doc.end() ? std::string() : plain(*it);
}

// The non-empty parts, one blank between.
std::string joined(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& part : parts)
        if (!part.empty()) out += (out.empty() ? "" : " ") + part;
    return out;
}

std::string okText(const Json& doc) {
    const auto it = doc.find("ok");
    if (it == doc.end() || !it->is_boolean()) return {};
    // Only a JSON boolean counts; a missing or non-boolean "ok" gives no mark at all.
    return it->get<bool>() ? "OK" : "NG";
}

RecordNode callNode(const Json& call) {
    std::string args;
    if (const auto a = call.find("args"); a != call.end() && a->is_array())
        for (const Json& arg : *a) args += (args.empty() ? "" : ", ") + plain(arg);
    // For example routine "write", args [3, "x"], result 0 gives "write(3, x) = 0".
    return {field(call, "routine") + "(" + args + ") = " + field(call, "result"), {}};
}

RecordNode attemptNode(const Json& attempt, Language language) {
    // The attempt's calls come first, then its named values, each as one child line.
    RecordNode node{(ja(language) ? "試行 " : "Attempt ") + field(attempt, "attempt") + "  " + okText(attempt), {}};
    if (const auto calls = attempt.find("calls"); calls != attempt.end() && calls->is_array())
        for (const Json& call : *calls) node.children.push_back(callNode(call));
    if (const auto values = attempt.find("values"); values != attempt.end() && values->is_array())
        for (const Json& value : *values)
            node.children.push_back({field(value, "name") + " = " + field(value, "value"), {}});
    return node;
}

RecordNode visitNode(const Json& visit, Language language) {
    std::string text = (ja(language) ? "ステップ " : "Step ") + field(visit, "no") + "  " + field(visit, "action");
    // Comment, OK/NG mark and next step are appended only when present, e.g. "Step 4  erase  OK  →
    // 5".
    if (const std::string comment = field(visit, "comment"); !comment.empty()) text += "  " + comment;
    if (const std::string ok = okText(visit); !ok.empty()) text += "  " + ok;
    if (const std::string next = field(visit, "next"); !next.empty()) text += "  → " + next;
    RecordNode node{text, {}};
    // All of a visit's fields share one child line as name=value pairs.
    if (const auto fields = visit.find("fields"); fields != visit.end() && fields->is_object() && !fields->empty()) {
        std::string line;
        for (const auto& [name, value] : fields->items()) line += (line.empty() ? "" : ", ") + name + "=" + plain(value);
        node.children.push_back({line, {}});
    }
    if (const auto attempts = visit.find("attempts"); attempts != visit.end() && attempts->is_array())
        for (const Json& attempt : *attempts) node.children.push_back(attemptNode(attempt, language));
    return node;
}

// Every member of an object (or element of an array) as "name: value", nested ones below.
RecordNode anyNode(const std::string& title, const Json& value) {
    RecordNode node{title, {}};
    // Structured members recurse with the member name as title; scalars become "name: value"
    // leaves.
    if (value.is_object()) {
        for (const auto& [name, member] : value.items())
            if (member.is_structured())
                node.children.push_back(anyNode(name, member));
            else
                node.children.push_back({name + ": " + plain(member), {}});
    } else if (value.is_array()) {
        // Structured array elements become untitled subtrees.
        for (const Json& element : value)
            node.children.push_back(element.is_structured() ? anyNode("", element) : RecordNode{plain(element), {}});
    } else {
        // A scalar at the top stays on the title line itself.
        node.text += ": " + plain(value);
    }
    return node;
}

}  // namespace

std::vector<RecordNode> RecordTree(const std::string& json, Language language, std::string* note) {
    // No callback and exceptions off: text that is not JSON yields a discarded value instead of
    // throwing.
    const Json doc = Json::parse(json, nullptr, false);
    // Not JSON, or JSON that is not an object, gives an empty tree.
    if (doc.is_discarded() || !doc.is_object()) return {};
    const bool j = ja(language);
    std::vector<RecordNode> tree;

    // The note is written only for an integer version above kRunRecordVersion and a non-null note
    // pointer; otherwise it is left as the caller set it.
    if (const auto v = doc.find("recordVersion"); note && v != doc.end() && v->is_number_integer() &&
                                                  v->get<int>() > kRunRecordVersion)
        *note = NewerRecordNote(language, v->get<int>());

    RecordNode run{j ? "実行" : "Run", {}};
    // Adds a "label: value" line under Run, skipping empty values.
    auto line = [&](const std::string& label, const std::string& value) {
        if (!value.empty()) run.children.push_back({label + ": " + value, {}});
    };
    line(j ? "種類" : "Kind", field(doc, "kind"));
    // Model, destination and system share one line, with blanks left out.
    line(j ? "機種" : "Model", joined({field(doc, "model"), field(doc, "dest"), field(doc, "system")}));
    line(j ? "シリアル" : "Serial", field(doc, "serialNo"));
    if (const auto b = doc.find("button"); b != doc.end() && b->is_object())
        line(j ? "ボタン" : "Button", joined({field(*b, "number"), field(*b, "title")}));
    line(j ? "データファイル" : "Data file", field(doc, "file"));
    line(j ? "開始" : "Start", field(doc, "start"));
    line(j ? "終了" : "End", field(doc, "end"));
    line(j ? "ワークステーション" : "Workstation", field(doc, "workstation"));
    line(j ? "技術者" : "Technician", field(doc, "technician"));
    if (const auto o = doc.find("outcome"); o != doc.end() && o->is_object()) {
        std::string outcome = field(*o, "result");
        // For example, result NG at step 7 with action erase reads "NG (step 7 erase)"; without a
        // step only the result shows.
        if (const std::string step = field(*o, "step"); !step.empty())
            outcome += " (" + (j ? std::string("ステップ ") : std::string("step ")) + step + " " + field(*o, "action") + ")";
        line(j ? "結果" : "Outcome", outcome);
    }
    tree.push_back(std::move(run));

    // A steps array is shown even when empty; the calls, values and messages sections below appear
    // only when non-empty.
    if (const auto steps = doc.find("steps"); steps != doc.end() && steps->is_array()) {
        RecordNode node{j ? "ステップ" : "Steps", {}};
        for (const Json& visit : *steps) node.children.push_back(visitNode(visit, language));
        // A positive visitsOmitted count adds a closing line saying how many visits were not kept.
        if (const auto omitted = doc.find("visitsOmitted");
            omitted != doc.end() && omitted->is_number_integer() && omitted->get<long long>() > 0)
            node.children.push_back({(j ? "省略された訪問: " : "Visits not kept: ") + plain(*omitted), {}});
        tree.push_back(std::move(node));
    }
    if (const auto calls = doc.find("calls"); calls != doc.end() && calls->is_array() && !calls->empty()) {
        RecordNode node{j ? "ステップ外の呼び出し" : "Calls outside steps", {}};
        for (const Json& call : *calls) node.children.push_back(callNode(call));
        tree.push_back(std::move(node));
    }
    if (const auto values = doc.find("values"); values != doc.end() && values->is_object() && !values->empty()) {
        RecordNode node{j ? "値" : "Values", {}};
        for (const auto& [name, value] : values->items()) node.children.push_back({name + " = " + plain(value), {}});
        tree.push_back(std::move(node));
    }
    if (const auto messages = doc.find("messages"); messages != doc.end() && messages->is_array() && !messages->empty()) {
        RecordNode node{j ? "メッセージ" : "Messages", {}};
        for (const Json& m : *messages)
            node.children.push_back({"\"" + field(m, "text") + "\" → " + field(m, "answer"), {}});
        tree.push_back(std::move(node));
    }
    // Verify failures also appear whenever the array exists, empty or not.
    if (const auto failures = doc.find("verifyFailures"); failures != doc.end() && failures->is_array()) {
        RecordNode node{j ? "ベリファイ失敗" : "Verify failures", {}};
        for (const Json& f : *failures)
            node.children.push_back({"page " + field(f, "page") + " address " + field(f, "address") + ": written " +
                                         field(f, "written") + ", read " + field(f, "read"),
                                     {}});
        tree.push_back(std::move(node));
    }
    // Any non-null backup is shown whole through anyNode, whatever its layout.
    if (const auto backup = doc.find("backup"); backup != doc.end() && !backup->is_null())
        tree.push_back(anyNode(j ? "バックアップ" : "Backup", *backup));
    // What an operation knows beyond its events: the writer keeps the backup made, the bytes a
    // write replaced and the pages it could not read back under "details".
    if (const auto details = doc.find("details"); details != doc.end() && details->is_object()) {
        RecordNode other{j ? "詳細" : "Details", {}};
        for (const auto& [name, value] : details->items()) {
            // A backup inside details becomes a top-level Backup node of its own, beside any from
            // the top-level backup field.
            if (name == "backup" && !value.is_null())
                tree.push_back(anyNode(j ? "バックアップ" : "Backup", value));
            else
                other.children.push_back(value.is_structured() ? anyNode(name, value)
                                                               : RecordNode{name + ": " + plain(value), {}});
        }
        // Details holding only a backup add no empty Details node.
        if (!other.children.empty()) tree.push_back(std::move(other));
    }
    return tree;
}

}  // namespace tovme
