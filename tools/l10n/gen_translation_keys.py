#!/usr/bin/env python3
"""Generates the text-key accessors (src/app/core/constants/translation_keys.{h,cpp}) from the
English text table (assets/l10n/en.json).

Each key of the table gets a static accessor of the same name that looks the key up when called,
so a misspelt key is a compile error. The few accessors that differ from that rule, and the keys
that deliberately have no accessor, are listed below. tests/l10n checks that the committed files
still match the table: rerun this script (after spell_texts.py) whenever the table changes.
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
TABLE = ROOT / "assets/l10n/en.json"
HEADER = ROOT / "src/app/core/constants/translation_keys.h"
SOURCE = ROOT / "src/app/core/constants/translation_keys.cpp"

# Accessors whose name differs from the key they read.
RENAMED = {"Email": "textEmail"}

# Keys without an accessor: error-code keys are reached through the error code, the in-store
# pair through the in-store label, the rest are named by no screen.
NO_ACCESSOR = {
    "textInStore", "textInStoreOnly",
    "textActiveOrders", "textAddReplacementItems", "textMarkAsWaste", "textReturnToInventory",
    "textSelectAtLeastOneItem", "textSelectAtLeastOneRefundItem", "textSelectAtLeastOneReplacementItem",
    "textSelectDisposition", "textTermAndConditions",
    "textWasteFromOrderFull", "textWasteFromOrderFullDesc", "textWasteFromOrderFullSuccess",
    "textWasteFromOrderModeTitle", "textWasteFromOrderNoInventoryNote", "textWasteFromOrderPartial",
    "textWasteFromOrderPartialDesc", "textWasteFromOrderPartialSuccess", "textWasteFromOrderSearchHint",
    "textWasteFromOrderSelectQty",
}
ERROR_KEYS_WITH_ACCESSOR = {"errorStaffUserIdFormat", "errorStaffUserPinInvalid", "errorStaffUserPasswordOrPinRequired"}

# Accessors that pass an English sentence instead of a key; the lookup returns it unchanged.
SENTENCES = [
    ("selectOptionAndCustomizeAllocations", "Select below options and customize your allocations"),
    ("textAddDeliveryChargesByKM", "Add delivery charges by area range (in KM)"),
    ("textAddNewArea", "Add New Area"),
    ("textAddNewOrderTaker", "Add New Order Taker"),
    ("textAddNewPromo", "Add New Promo"),
    ("textAddNewTable", "Add new table"),
    ("textAppConfigurationsMissingInDb", "Application configurations are not in the database yet. Insert them to enable the full platform."),
    ("textAppTheme", "App Theme"),
    ("textComplaintAndSuggestions", "Complaint & Suggestions"),
    ("textDeleteAll", "Delete All"),
    ("textDownload", "Download"),
    ("textExpenseImage", "Expense Images"),
    ("textFaqs", "FAQs"),
    ("textFingerprint", "Fingerprint"),
    ("textHoldOrder", "Hold Order"),
    ("textInformation", "Information"),
    ("textInsertAppConfigurations", "Insert App Configurations"),
    ("textIsPromoAppliedOnProduct", "Is promo applied on specific products"),
    ("textManageAccessWithAllocations", "Manage access with streamlined allocations"),
    ("textManageAccessWithOptions", "Manage access with streamlined options"),
    ("textManageShippingAddresses", "Manage Shipping Addresses"),
    ("textMaxPersonsCapacity", "Max Persons Capacity"),
    ("textPartialPaymentQuestion", "Advance Payment?"),
    ("textPinCode", "Pin Code"),
    ("textPosDineInTable", "Dine-in table"),
    ("textReferance", "Reference:"),
    ("textSelectedItems", "Selected Items"),
    ("textSelectFromMap", "Select From Map"),
    ("textSelectOptionAndCustomize", "Select below options and customize data"),
    ("textSelectProducts", "Select Products"),
    ("textSelectPromoFromList", "Select promo from list"),
    ("textServerError", "Error While requesting"),
    ("textSupport", "Support"),
    ("textTableOrReference", "Table / Ref"),
    ("textTermAndConditions", "Term & Conditions"),
    ("textTime", "Time:"),
    ("textUploadProducts", "Upload Products"),
    ("textWebsite", "Website"),
    ("textYouCanAlsoFind", "You can also find us at"),
]

# Computed accessors, written by hand in translation_keys_computed.cpp.
COMPUTED = ["textInStore"]


def has_accessor(key):
    if key in NO_ACCESSOR:
        return False
    if key.startswith("error"):
        return key in ERROR_KEYS_WITH_ACCESSOR
    return True


def c_string(text):
    return json.dumps(text, ensure_ascii=False)


def main():
    table = json.loads(TABLE.read_text(encoding="utf-8"))
    sentence_names = {name for name, _ in SENTENCES}
    accessors = []  # (name, literal, kind)
    for key in table:
        if not has_accessor(key):
            continue
        name = RENAMED.get(key, key)
        if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", name):
            sys.exit(f"key {key} is not an identifier")
        if name in sentence_names or name in COMPUTED:
            sys.exit(f"{name} is both a table key and an exception")
        accessors.append((name, key, "Key"))
    accessors += [(name, text, "Sentence") for name, text in SENTENCES]
    accessors += [(name, name, "Computed") for name in COMPUTED]
    names = [a[0] for a in accessors]
    if len(names) != len(set(names)):
        sys.exit("duplicate accessor name")

    header = [
        "// Generated by tools/l10n/gen_translation_keys.py from assets/l10n/en.json; do not edit.",
        "// Longer than a thousand lines on purpose: a struct is declared in one piece, and this one holds",
        "// an accessor for every key of the English table, each a line of the same rule; nobody edits it by hand.",
        "//",
        "// TranslationKeys: one accessor per text key. Each call looks its key up anew in the current",
        "// locale (nothing is cached), so a text read after a locale change is already in the new one.",
        "// Markers inside a text (\"{seconds}\", \"{{value1}}\") are left for the caller to fill.",
        "// A key the tables lack comes back unchanged; no accessor fails.",
        "#pragma once",
        "",
        "class QString;",
        "",
        "struct TranslationKeys {",
        "    TranslationKeys() = delete;",
        "",
    ]
    header += [f"    static QString {name}();" for name in names]
    header += ["};", ""]

    source = [
        "// Generated by tools/l10n/gen_translation_keys.py from assets/l10n/en.json; do not edit.",
        "// Longer than a thousand lines on purpose: one accessor per key of the English table and the list",
        "// of them all, each a line of the same rule; split by letter or by screen it would read no easier,",
        "// and nobody edits it by hand.",
        '#include "app/core/constants/translation_keys.h"',
        '#include "app/core/constants/translation_key_list.h"',
        "",
        '#include "framework/translations.h"',
        "",
        "#include <array>",
        "",
    ]
    for name, literal, kind in accessors:
        if kind == "Computed":
            continue
        source.append(f"QString TranslationKeys::{name}() {{ return fw::tr(QStringLiteral({c_string(literal)})); }}")
    source += [
        "",
        "namespace {",
        f"const std::array<TranslationKeyAccessor, {len(accessors)}> kAccessors{{{{",
    ]
    for name, literal, kind in accessors:
        source.append(f"    {{{c_string(name)}, {c_string(literal)}, TranslationKeyAccessor::Kind::{kind}, &TranslationKeys::{name}}},")
    source += [
        "}};",
        "} // namespace",
        "",
        "std::span<const TranslationKeyAccessor> translationKeyAccessors() { return kAccessors; }",
        "",
    ]
    HEADER.write_text("\n".join(header), encoding="utf-8")
    SOURCE.write_text("\n".join(source), encoding="utf-8")
    kinds = {k: sum(1 for a in accessors if a[2] == k) for k in ("Key", "Sentence", "Computed")}
    print(f"{len(accessors)} accessors: {kinds}")


if __name__ == "__main__":
    main()
