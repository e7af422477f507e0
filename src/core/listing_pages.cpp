/*
 * Prints page headers and footers from a PageLayout and copies a listing through them, deciding
 * line by line whether a page break, a footer or a section header comes first. The page number and
 * line counter live in ListingPages and carry across calls.
 */
#include "core/listing_pages.h"

#include "core/fixed_width.h"
#include "core/line_reader.h"

namespace core {

ListingPages::ListingPages(std::FILE* out, PageLayout layout)
    : out_(out), layout_(std::move(layout)) {}

void ListingPages::header(size_t lines) {
  if (lines > layout_.header.size()) lines = layout_.header.size();
  ++page_;
  std::fprintf(out_, "\f%110sPAGE NO.= %03d\n", "", page_);
  write(layout_.data_line);
  for (size_t i = 0; i < lines; ++i) {
    write(layout_.header[i]);
    std::fputc('\n', out_);
  }
  line_counter_ = static_cast<int>(lines) + 2;
}

void ListingPages::full_header() { header(layout_.header.size()); }

void ListingPages::short_header() { header(layout_.short_header); }

void ListingPages::footer() {
  for (size_t i = layout_.short_header; i < layout_.header.size(); ++i) {
    write(layout_.header[i]);
    std::fputc('\n', out_);
  }
}

namespace {
bool begins_with(std::string_view line, std::string_view prefix) {
  return !prefix.empty() && line.substr(0, prefix.size()) == prefix;
}
}  // namespace

void copy_paginated(std::FILE* in, ListingPages& pages, const ListingRules& rules) {
  LineReader reader(in);
  std::string_view line;
  bool ended;
  bool section_seen = false;
  std::string break_key(5, ' '), key;
  pages.full_header();
  while (reader.next(line, ended, rules.max_line)) {
    bool due = false;
    if (begins_with(line, rules.break_prefix)) {
      key.assign(field(line, 4, 5));
      key.resize(5, ' ');
      if (key != break_key && pages.line_counter() != 0) due = true;
      break_key = key;
    }
    bool counted = true;
    if (begins_with(line, rules.section_prefix)) {
      // Only the first section closes the listing with a footer; later sections get just their
      // short header.
      if (!section_seen) pages.footer();
      section_seen = true;
      pages.short_header();
      pages.set_line_counter(1);
      pages.write(rules.after_section);
      counted = rules.count_section_line;
    }
    // count_line runs first, so the counter advances even when a key change forces the break. The
    // new full header then resets the counter, which leaves the line written under it uncounted.
    // An uncounted section line never breaks the page.
    if (counted && (pages.count_line() || due)) {
      pages.footer();
      pages.full_header();
    }
    pages.write(line);
    if (ended) pages.write("\n");
  }
  pages.finish();
}

}  // namespace core
