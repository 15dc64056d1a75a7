// The page's storage for the store test under node: what app.js's minichores.store does on
// localStorage, on a Map that two store objects share like two tabs share a site's storage.
// refuse makes the browser turn writes down, as a full or switched-off storage does.
globalThis.minichores = {
  store: {
    items: new Map(),
    refuse: false,
    usable() { return true; },
    getText(key) { return this.items.has(key) ? this.items.get(key) : null; },
    setText(key, value) {
      if (this.refuse) return false;
      this.items.set(key, value);
      return true;
    },
  },
};
