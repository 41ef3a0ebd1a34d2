// The page's local storage for the settings store (settings_local_storage.cpp). A page whose
// storage is off (a private window, a full quota) reads as empty and fails its writes.
mergeInto(LibraryManager.library, {
  // The text under `name`, malloc'ed, or null when there is none; *refused = 1 when the
  // storage cannot be read or the text is longer than max_chars, the reason in *why
  // (malloc'ed).
  orvane_storage_get: function(name, max_chars, refused, why) {
    HEAP32[refused >> 2] = 0;
    HEAP32[why >> 2] = 0;
    var fail = function(text) {
      HEAP32[refused >> 2] = 1;
      HEAP32[why >> 2] = allocateUTF8(text);
      return 0;
    };
    var text;
    try {
      text = window.localStorage.getItem(UTF8ToString(name));
    } catch (e) {
      return fail('local storage cannot be read (' + e.name + ')');
    }
    if (text === null) return 0;
    if (text.length > max_chars) return fail('larger than 1 MB');
    return allocateUTF8(text);
  },

  // Stores `text` under `name`; null on success, else the reason (malloc'ed).
  orvane_storage_set: function(name, text) {
    try {
      window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
      return 0;
    } catch (e) {
      return allocateUTF8('local storage refused the write (' + e.name + ')');
    }
  },

  // Moves the text under `name` to `bad`; 0 when the storage refused.
  orvane_storage_move: function(name, bad) {
    try {
      var s = window.localStorage;
      var text = s.getItem(UTF8ToString(name));
      if (text !== null) s.setItem(UTF8ToString(bad), text);
      s.removeItem(UTF8ToString(name));
      return 1;
    } catch (e) {
      return 0;
    }
  },
});
